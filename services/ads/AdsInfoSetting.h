#pragma once
// The advertising configuration of a build, the data asset "Tavu/AdsSetting". The initial values
// are those of a newly made asset; the packaged JSON overrides the fields it names.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace services::Tavu {

struct AdsInfoSetting {
  std::string bannerId;
  std::string interstitialId;
  std::string rewardId;
  std::string appOpenId;
  float interstitialAdsCd = 30;
  float forceAdsCd = 60;
  float freshmanInterAdsCd = 90;
  bool needAppOpenAdsProtection = false;
  float appOpenAdsProtectionCd = 5;
  int appOpenAdsStartLevel = 15;
  int interstitialAdsStartLevel = 5;
  int interstitialAdsSecondLevel = 15;
  int bannerAdsStartLevel = 6;
  bool preinstalled = false;
  bool preinstalledSp = false;
  bool adsStartModel = false;
  bool noRewardAd = false;
  bool topBanner = false;
};

// Exact keys; a key the asset leaves out keeps its new-asset value; a value of the wrong kind
// raises engine::JsonError naming the key.
void from_json(const nlohmann::json& j, AdsInfoSetting& s);

// Cool-downs that are negative or not finite, and levels below 0, go back to their new-asset
// values, one warning line each.
void KeepInRange(AdsInfoSetting& s);

}  // namespace services::Tavu
