/*
 * Reads the advertising settings from JSON and replaces numbers that make no sense as cool-downs
 * or levels. The two steps are separate: from_json, which nlohmann finds by argument-dependent
 * lookup, only copies values, so the range check happens only if the caller runs KeepInRange on
 * the result afterwards.
 */
#include "services/ads/AdsInfoSetting.h"

#include <cmath>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/storage/JsonFields.h"

namespace services::Tavu {

// Fields are written one after another, so when one raises an error those before it have already
// changed; do not go on using the struct as if it were untouched.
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

namespace {

// Both parameters share T, so a field and its replacement must have exactly the same type.
template <class T>
void Keep(const char* name, T& value, T fresh) {
  bool bad = value < 0;
  // NaN < 0 is false and positive infinity is not below 0, so floats need this second test. With a
  // default of 30, -1 and NaN both become 30, while 0 is kept.
  if constexpr (std::is_floating_point_v<T>) bad = bad || !std::isfinite(value);
  if (!bad) return;
  engine::Log::Warningf("Advertising settings: {} is {}, not a value of 0 or more; using {}.", name, value,
                        fresh);
  value = fresh;
}

}  // namespace

void KeepInRange(AdsInfoSetting& s) {
  // A default-constructed struct supplies the replacements, so the numbers are stated only in the
  // header's initialisers.
  const AdsInfoSetting fresh;
  Keep("interstitialAdsCd", s.interstitialAdsCd, fresh.interstitialAdsCd);
  Keep("forceAdsCd", s.forceAdsCd, fresh.forceAdsCd);
  Keep("freshmanInterAdsCd", s.freshmanInterAdsCd, fresh.freshmanInterAdsCd);
  Keep("appOpenAdsProtectionCd", s.appOpenAdsProtectionCd, fresh.appOpenAdsProtectionCd);
  Keep("appOpenAdsStartLevel", s.appOpenAdsStartLevel, fresh.appOpenAdsStartLevel);
  Keep("interstitialAdsStartLevel", s.interstitialAdsStartLevel, fresh.interstitialAdsStartLevel);
  Keep("interstitialAdsSecondLevel", s.interstitialAdsSecondLevel, fresh.interstitialAdsSecondLevel);
  Keep("bannerAdsStartLevel", s.bannerAdsStartLevel, fresh.bannerAdsStartLevel);
}

}  // namespace services::Tavu
