#include "services/ads/AdsInfoSetting.h"

#include "engine/storage/JsonFields.h"

namespace services::Tavu {

void from_json(const nlohmann::json& j, AdsInfoSetting& s) {
  using engine::ReadField;
  ReadField(j, "bannerId", s.bannerId);
  ReadField(j, "interstitialId", s.interstitialId);
  ReadField(j, "rewardId", s.rewardId);
  ReadField(j, "appOpenId", s.appOpenId);
  ReadField(j, "interstitialAdsCd", s.interstitialAdsCd);
  ReadField(j, "forceAdsCd", s.forceAdsCd);
  ReadField(j, "freshmanInterAdsCd", s.freshmanInterAdsCd);
  ReadField(j, "needAppOpenAdsProtection", s.needAppOpenAdsProtection);
  ReadField(j, "appOpenAdsProtectionCd", s.appOpenAdsProtectionCd);
  ReadField(j, "appOpenAdsStartLevel", s.appOpenAdsStartLevel);
  ReadField(j, "interstitialAdsStartLevel", s.interstitialAdsStartLevel);
  ReadField(j, "interstitialAdsSecondLevel", s.interstitialAdsSecondLevel);
  ReadField(j, "bannerAdsStartLevel", s.bannerAdsStartLevel);
  ReadField(j, "preinstalled", s.preinstalled);
  ReadField(j, "preinstalledSp", s.preinstalledSp);
  ReadField(j, "adsStartModel", s.adsStartModel);
  ReadField(j, "noRewardAd", s.noRewardAd);
  ReadField(j, "topBanner", s.topBanner);
}

}  // namespace services::Tavu
