#pragma once
// OverseasAdsManager: the advertisement provider over the publisher's Java ads bridge. The
// provider switch adds it to its kept object; the facade's creation makes it INSTANCE and calls
// InitSDK, which starts the bridge and asks for an interstitial and a rewarded ad once. When the
// bridge reports start-up complete (on its own thread, possibly before InitSDK has returned) the
// app-open ad and the banner are set up. A rewarded ad pays as soon as the bridge reports it
// exposed: the pending request is taken in one step and queued for the main thread, once.
//
// Threads: the bridge calls back on its Java thread. Every Java handle below is read and written
// under one lock shared with the callbacks, which outlive this component (the bridge keeps them):
// once the component is gone they find no provider and do nothing.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/analytics/AnalyticsTypes.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaObject.h"
#include "services/ads/BaseAdsManager.h"
#include "services/analytics/DravTracker.h"

namespace services {

class OverSeaAdsCallBack;

class OverseasAdsManager : public BaseAdsManager {
 public:
  OverseasAdsManager();
  ~OverseasAdsManager() override;

  // The live provider, for the ad test buttons.
  static inline engine::Ref<OverseasAdsManager> instance;

  std::string appid;
  std::string openScreenId;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardId;
  std::string nativeId;
  std::string systemId;   // empty: passed as null
  std::string channelId;  // empty: passed as null

  // Java handles (under javaMutex()).
  std::optional<platform::java::JavaClass> admanagerClass, interstitialClass, rewardedClass, bannerClass,
      splashClass, vastClass, nativeClass;
  platform::java::JavaObject interstitialObject, rewardedObject, bannerObject, splashObject, vastObject,
      nativeObject, activity;

  bool _startLoopInterstitialAds = false;
  float _loopInterstitialTimer = 0;
  float LoopInterstitialCD = 40;
  std::atomic<bool> isSplashInited{false};

  std::string playerClassName;  // the engine's Java player class, holder of the current activity

  static constexpr const char* packageName = "com.zumbrell.admob.overseasadsbridge";
  static constexpr const char* adsManager = ".OverSeasAdsManager";
  static constexpr const char* interstitialad = ".InterstitialAd";
  static constexpr const char* rewardedAd = ".RewardedAd";
  static constexpr const char* vastAd = ".VastAd";
  static constexpr const char* bannerAd = ".TemplateAds";
  static constexpr const char* openScreenAd = ".AppOpenAd";
  static constexpr const char* nativeAd = ".TemplateIconAds";
  static std::string adsPackageName() { return std::string(packageName) + ".Ads"; }

  std::string GaSdkName() const override { return "DravSeasAds"; }
  void InitSDK() override;
  void ShowInterstitial() override;
  void PlayerRewardAds() override;
  bool RewardedAdsIsReady() override;
  void ShowNormalInterstitial() override;

  // The provider's own banner request and app-open show (the ad test buttons). The banner one
  // has its own name: the facade's ShowBanner() stays the game's call and does nothing here.
  void ShowBridgeBanner();
  void ShowOpenApp();
  void LoadBanner();
  void StartLoopInterstitial();
  // Refreshes a bridge object (the banner) every 30 s of game time, for as long as the provider lives.
  engine::Routine RunPeriodicTask(platform::java::JavaObject aObject);
  static constexpr float kPeriodicTaskSeconds = 30;
  // The manager class's debug screen (the ad test buttons).
  void OpenDebugPlane();
  platform::java::JavaObject GetActivity();

  std::recursive_mutex& javaMutex() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  struct Link;
  enum class Format { AppOpen, Interstitial, Rewarded, Banner };

  void StartUp();
  void OnInitComplete();
  std::shared_ptr<OverSeaAdsCallBack> MakeCallback(Format format);
  void OnExpose(Format format);
  void AdEvent(platform::analytics::AdAction action, Format format) const;
  // Runs a Java call on the main thread; a Java failure is logged, never raised.
  template <class F>
  void Guarded(const char* what, F call);
  void Detach();

  std::shared_ptr<Link> link_;
  bool startUpDone_ = false;   // under the lock
  bool initReported_ = false;  // start-up complete came before the start-up had finished
};

}  // namespace services
