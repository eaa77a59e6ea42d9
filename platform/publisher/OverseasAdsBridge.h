#pragma once
// The publisher's advertisement bridge: a manager class and four format classes (interstitial,
// rewarded, template banner, app-open) under one Java package. Every callback reaches the
// callback object the caller set, on the Java thread, never inside the call that caused it.
//
// Desktop behaviour: InitSdkByActivity reports start-up complete (strategy, mix, channel, then
// init); a request reports the format loaded (or an error when the class's static "fill" is
// false); a show of a loaded interstitial or rewarded ad reports it exposed, then closed, and
// loads the next one; a show with nothing loaded reports an error. The banner shows itself once
// loaded. Tests set "fill" with registry().SetStatic(className, "fill", false).
#include "platform/java/ClassRegistry.h"

namespace platform::publisher {

class OverseasAdsBridge {
 public:
  static constexpr const char* kPackage = "com.zumbrell.admob.overseasadsbridge";
  static constexpr const char* kManagerClass = "com.zumbrell.admob.overseasadsbridge.OverSeasAdsManager";
  static constexpr const char* kInterstitialClass = "com.zumbrell.admob.overseasadsbridge.Ads.InterstitialAd";
  static constexpr const char* kRewardedClass = "com.zumbrell.admob.overseasadsbridge.Ads.RewardedAd";
  static constexpr const char* kBannerClass = "com.zumbrell.admob.overseasadsbridge.Ads.TemplateAds";
  static constexpr const char* kAppOpenClass = "com.zumbrell.admob.overseasadsbridge.Ads.AppOpenAd";
  static constexpr const char* kInitCallbackInterface =
      "com.zumbrell.admob.overseasadsbridge.Interface.SdkInitCallBack";
  static constexpr const char* kAdsCallbackInterface =
      "com.zumbrell.admob.overseasadsbridge.Interface.AdsCallback";
  static constexpr const char* kNoFillMessage = "no fill";
  static constexpr int kNoFillCode = 3;
  static constexpr const char* kNotLoadedMessage = "ad not loaded";
  static constexpr int kNotLoadedCode = 4;

  static void Register(java::ClassRegistry& registry);
};

}  // namespace platform::publisher
