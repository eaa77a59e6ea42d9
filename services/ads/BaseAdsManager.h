#pragma once
// BaseAdsManager: the one door through which the game reaches advertising. The providers derive
// from it and override the virtual operations; the base bodies do nothing (readiness false).
//
// INSTANCE is never empty once the game scene exists: the program keeps a facade of this base
// class (the stand-in, EnsureInstance) before the game scene is built. The stand-in does not
// count as a facade for the one-instance rule:
// - a provider created while INSTANCE is the stand-in (or empty) takes INSTANCE; the stand-in
//   stays on its own kept object, dormant (no per-frame work, no remote subscription);
// - a provider created while another live provider holds INSTANCE destroys its own object;
// - when the provider holding INSTANCE is destroyed, INSTANCE returns to the stand-in, which
//   takes over its play time and re-reads the level; when a facade holding INSTANCE is
//   destroyed with no stand-in left, INSTANCE empties (no dangling static);
// - a second stand-in destroys its own object.
// A provider that overrides Awake must call BaseAdsManager::Awake() first and go on only while
// IsActiveFacade() (its object is being destroyed otherwise).
//
// Main thread only, except the pending rewarded request (rewardType and rewardCallback), which a
// provider takes from the ad bridge's thread: both are set together and taken together under one
// lock, so a request pays at most once however many reports arrive, from whichever thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "services/ads/AdsInfoSetting.h"

namespace services {

class UIAds;  // the banner-hide button and countdown holder (ad widgets)

class BaseAdsManager : public engine::Component {
 public:
  // The purpose of a rewarded request; its name is the analytics placement.
  enum class RewardType {
    Null = 0,
    GetMoney = 1,
    DoubleMoney = 2,
    Upgrade = 3,
    GetSkin = 4,
    Revive = 5,
    SkinProgress = 6,
    Test = 7
  };
  using Callback = std::function<void()>;

  // Class-wide: one set for the process (main thread, except rewardType).
  static inline engine::Ref<BaseAdsManager> INSTANCE;
  static inline float INTER_ADS = 30;
  static inline float BANNER_ADS = 60;
  static inline float AFK_ADS = 20;
  static inline float FORCE_ADS = 60;
  static inline float FRESHMAN_INIER = 90;
  static inline int INTER_START = 0;
  static inline int BANNER_START = 0;
  static inline int APPOPEN_START = 0;
  static inline int INTER_SECOND = 0;
  static inline std::atomic<RewardType> rewardType{RewardType::Null};

  static constexpr const char* kAdCurrentLevelKey = "AdCurrentLevel";
  static constexpr const char* kGameTimeKey = "GameTime";

  // Instance fields, in declaration order.
  engine::Ref<UIAds> uiAds;
  std::shared_ptr<const Tavu::AdsInfoSetting> AdsInfoSetting;  // never null once created
  float GameTime = 0;
  float originTimeScale = 1;
  int CurLevel = 0;
  engine::UiEvent<> onCloseInterstitial;

  // Stores the request (replacing any earlier one) and asks the provider to show.
  void ShowRewardAds(RewardType type, Callback callback);
  // The pending request, taken and cleared in one step: of two reports for one request, from
  // any threads in any order, one gets it and the other finds Null. Any thread.
  struct PendingReward {
    RewardType type = RewardType::Null;
    Callback callback;
  };
  PendingReward TakePendingReward();
  // The pending request's callback alone, taken once (empty when none is pending): a second
  // report for the request finds nothing to pay, and rewardType stays, naming the placement of
  // the request's later events. Any thread.
  Callback TakeRewardCallback();
  // CurLevel and "AdCurrentLevel".
  void SetCurrentLevel(int level);
  // The name of the pending rewardType ("Null" when none). Safe from any thread.
  static std::string GetGAPlacementByRewardType();
  // Logs GameTime and stores it under "GameTime".
  void Pause();
  // Applies the remote configuration to the pacing statics. A value that is not a number keeps
  // the static's current value and logs why.
  static void MyOnRemoteConfigsUpdateFunction();
  // Time scale 0 with audio paused, and back to originTimeScale with audio playing.
  void StopTime();
  void ResetTime();
  void OnApplicationPauseOnAds(bool pause);

  // Virtual operations in slot order (creation, first frame and every frame are slots 5 to 7).
  virtual std::string GaSdkName() const { return "admob"; }

 protected:
  void Awake() override;   // creation
  void Start() override;   // first frame: originTimeScale, "GameTime"
  void Update() override;  // GameTime, then the ThreadedCallback drain

 public:
  virtual void InitSDK() {}
  virtual void ShowInterstitial() {}
  virtual int ReturnADStartLvl() { return INTER_START; }
  virtual void PlayerRewardAds() {}
  virtual bool RewardedAdsIsReady() { return false; }
  virtual void NotShowOpenAd() {}
  virtual void ShowNormalInterstitial() {}
  virtual void ShowInterstitialDirectly() {}
  virtual void ShowForceInterstitial() {}
  virtual void StopForceInterstitial() {}
  virtual void HideBanner() {}
  virtual void ShowBanner() {}
  virtual void HideBanner(bool /*inside*/) {}
  virtual void ShowBanner(bool /*inside*/) {}

  // The facade, creating the kept stand-in ("BaseAdsManager") when INSTANCE is empty. Call it
  // outside a BuildScope, so the stand-in's creation runs at once.
  static BaseAdsManager& EnsureInstance();
  // Whether this component is INSTANCE.
  bool IsActiveFacade() const { return INSTANCE.Get() == this; }
  // Whether this is a facade of the base class itself, not a provider.
  bool IsStandIn() const;

  static std::string_view RewardTypeName(RewardType type);
  // Tests: the statics back to the class defaults, INSTANCE and the stand-in empty.
  static void ResetClassDefaults();

 protected:
  void OnDestroy() override;

 private:
  void RunCreation();
  void TakeOverFrom(const BaseAdsManager* leaving);
  void SubscribeRemoteConfigs();
  void UnsubscribeRemoteConfigs();

  static inline engine::Ref<BaseAdsManager> standIn_;
  static inline std::mutex rewardMutex_;  // rewardType's writes and rewardCallback
  Callback rewardCallback;                // the pending request's callback; cleared when taken
  engine::Connection remoteListener_;
  bool gameTimeLoaded_ = false;  // the first frame has read "GameTime"
};

}  // namespace services
