#pragma once
// MAXAdsManager: the advertisement provider over the ad mediation SDK. The provider switch adds it
// to its own kept object; the facade's creation makes it INSTANCE and calls InitSDK.
//
// Start-up: consent flags from "Consent" (only 1 is consent), unit ids from the settings when
// not set on the component, then the SDK starts; once it reports initialised the app-open,
// interstitial, rewarded and banner units are set up in that order. An SDK started already (by a
// provider this one replaces) is set up at once, without a cold-start app-open advertisement. Every SDK event
// arrives on the main thread. While a full-screen advertisement shows, game time stands still and audio is
// paused; when it closes, the time scale in force before it comes back.
//
// Interstitials are paced by a cool-down timer in game time and by start gates (levels, or
// minutes of play) read from the settings asset; failed loads retry after 2, 4, 8 .. 64 s. A
// rewarded advertisement's reward is taken from the facade in one step and runs at the next
// per-frame drain, once, whichever of the reward and hidden events comes first.
//
// SDK handlers are subscriptions owned by this component and ended at its destruction: a destroyed
// provider is never called.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/mediation/MediationEvent.h"
#include "platform/mediation/MediationTypes.h"
#include "services/ads/BaseAdsManager.h"

namespace services {

class MAXAdsManager : public BaseAdsManager {
 public:
  MAXAdsManager();

  static inline bool IsDebug = false;

  std::string SDK_KEY_STR;  // a setting of the build (AdsKeys); never logged
  std::string openScreenAppId;
  std::string interstitialAdsAppId;
  std::string bannerAppid;
  std::string rewardedAppId;
  bool canOpenAd = true;
  bool appopened = false;
  bool _startLoopInterstitialAds = false;
  float LoopInterstitialCD = 0;
  float _loopInterstitialTimer = 0;
  int retryAttempt = 0;
  bool crunning = false;
  bool resetforce = false;
  engine::RoutineHandle forceInter;
  engine::Ref<engine::Object> countDown;
  bool isOpened = false;

  std::string GaSdkName() const override { return "applovin"; }
  void InitSDK() override;
  void ShowInterstitial() override;
  void PlayerRewardAds() override;
  bool RewardedAdsIsReady() override;
  void NotShowOpenAd() override;
  void ShowNormalInterstitial() override;
  void ShowInterstitialDirectly() override;
  void ShowForceInterstitial() override;
  void StopForceInterstitial() override;
  void HideBanner() override;
  void ShowBanner() override;
  void HideBanner(bool inside) override;
  void ShowBanner(bool inside) override;

  // The SDK's privacy flags from "Consent" (only 1 is consent): at start-up, and again when the
  // player answers the consent dialog, so the answer counts in the same run.
  static void PassConsent();
  void SetAdsId();
  void InitialOpenAppAds();
  void ShowAdIfReady();
  void InitializeInterstitialAds();
  void LoadInterstitial();
  void ProcessLoopInterstitial();
  float CurrentInterstitialCd() const;
  void GetCountDown();
  void StopForceInterstitialByReward();
  void ResetLoopInterstitial() { _loopInterstitialTimer = 0; }
  void StartLoopInterstitial();
  void InitializeRewardedAds();
  void LoadRewardedAd();
  void ProcessGetReward(RewardType reward);
  void InitializeBannerAds();

  // The start gate of a settings value (a level, or minutes of play with adsStartModel); open
  // for every value in a build that is not pre-installed.
  bool GateOpen(int value) const;
  // The back-off before the next load after retryAttempt failures in a row: 2^min(6, n) s.
  static float RetryDelay(int attempt);

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  using Connections = std::vector<engine::Connection>;

  void OnSdkInitialized();
  engine::Routine ForceInterstitialRoutine();
  void SetCountDownShown(bool shown);
  void ShowCountDown(float secondsLeft);
  // The full-screen pause: game time 0 and audio paused while an advertisement shows.
  void HoldGame();
  void ReleaseGame();
  void FailedLoadRetry(void (MAXAdsManager::*load)());
  void OnSceneLoaded();

  Connections sdk_;                         // initialised, app-open, interstitial handlers
  Connections rewarded_;                    // rewarded handlers
  Connections banner_;                      // banner handlers
  int sceneLoaded_ = 0;                     // the scene-loaded listener, 0: none
  std::optional<float> timeScaleBeforeAd_;  // set while a full-screen advertisement holds the game
  bool bannerCreated_ = false;
};

}  // namespace services
