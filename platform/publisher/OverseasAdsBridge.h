#pragma once
// The publisher's advertisement bridge: a manager class and four format classes (interstitial,
// rewarded, template banner, app-open) under one Java package. Every callback reaches the
// callback object the caller set, on the Java thread, never inside the call that caused it.
//
// Desktop behaviour: InitSdkByActivity reports start-up complete (strategy, mix, channel, then
// init); a request reports the format loaded (or an error when the class's static "fill" is
// false). A show of a loaded interstitial, rewarded or app-open ad reports it exposed and puts
// the advertisement card over the game (BridgeAdScreen): a countdown of the class's static
// "showSeconds" real seconds, then the close button; a tap on the card reports a click, the close
// button reports it closed and loads the next one. Without an engine to draw on (or called from
// the Java thread) it reports closed at once. A show with nothing loaded, or while another card
// shows, reports an error. The banner shows itself once loaded. Tests set the statics with
// registry().SetStatic(className, "fill", false).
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
  static constexpr const char* kShowingMessage = "another ad is showing";
  static constexpr int kShowingCode = 5;
  static constexpr float kShowSeconds = 5;

  static void Register(java::ClassRegistry& registry);
};

}  // namespace platform::publisher
