/*
 * Runs app-open, interstitial, rewarded and banner advertisements through the mediation SDK.
 * InitSDK passes on consent and settles the unit ids; OnSdkInitialized then connects each format's
 * events and requests the first advertisements. From there the events drive the work: they hold
 * and release the game, reload and report to analytics. _loopInterstitialTimer paces the normal
 * interstitials and is set back by the other full-screen paths too, while a coroutine counts the
 * forced one. The connections live in sdk_, rewarded_ and banner_, so clearing those cuts the
 * provider off from the SDK.
 */
#include "services/ads/MAXAdsManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/analytics/Analytics.h"
#include "platform/mediation/MediationSdk.h"
#include "services/ads/AdsDebugReport.h"
#include "services/ads/AdsKeys.h"
#include "services/ads/MediationImpressions.h"
#include "services/ads/ThreadedCallback.h"
#include "services/ads/UIAds.h"

namespace services {
namespace {

using platform::analytics::AdAction;
using platform::analytics::AdType;
using platform::analytics::Analytics;
using platform::mediation::AdInfo;
using platform::mediation::ErrorInfo;
using platform::mediation::MediationSdk;
using platform::mediation::Reward;

constexpr const char* kConsentKey = "Consent";
constexpr float kCountDownSeconds = 5;  // the countdown shows for the period's last 5 s
constexpr float kFireBefore = 0.1f;     // the forced interstitial fires this long before the period ends

}  // namespace

// canOpenAd starts true so that the first app-open advertisement to load may show.
MAXAdsManager::MAXAdsManager() : SDK_KEY_STR(AdsKeys::MediationSdkKey()) { canOpenAd = true; }

// Doubles with each attempt and then levels off: attempt 1 gives 2, attempt 3 gives 8, attempt 6
// and later ones give 64.
float MAXAdsManager::RetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

// --- Lifecycle ------------------------------------------------------------------------------------

void MAXAdsManager::Start() {
  BaseAdsManager::Start();
  // A provider that does not hold INSTANCE connects nothing to the impressions.
  if (!IsActiveFacade()) return;
  ConnectMediationImpressions();
  Analytics::SubscribeMediationImpressions();
}

void MAXAdsManager::Update() {
  BaseAdsManager::Update();
  if (IsActiveFacade()) ProcessLoopInterstitial();
}

void MAXAdsManager::OnApplicationPause(bool paused) {
  if (!IsActiveFacade()) return;
  // Comes before the early return, so play time is stored on leaving and on returning alike.
  Pause();
  // appopened is false until NotShowOpenAd has run, so a return during the cold start's own
  // attempt does not start a second one.
  if (paused || !appopened || AdsInfoSetting->preinstalledSp) return;
  engine::Log::Debug("App Open Show1111");
  // NotShowOpenAd takes this permission away after an attempt, so each return has to grant it
  // anew.
  canOpenAd = true;
  ShowAdIfReady();
  engine::Log::Debug(canOpenAd ? "True" : "False");
}

void MAXAdsManager::OnDestroy() {
  // No SDK event reaches a destroyed provider, even before its memory goes.
  sdk_.clear();
  rewarded_.clear();
  banner_.clear();
  // A provider replaced while its advertisement shows must not leave the game stopped.
  if (timeScaleBeforeAd_) ReleaseGame();
  // The exchange zeroes the id as it is handed over, so the listener is removed once.
  if (sceneLoaded_) engine::SceneManager::RemoveSceneLoaded(std::exchange(sceneLoaded_, 0));
  BaseAdsManager::OnDestroy();
}

// --- Start-up -------------------------------------------------------------------------------------

void MAXAdsManager::PassConsent() {
  // Only an explicit accept is consent: 0 is "not asked yet", 2 a refusal.
  if (engine::Prefs::GetInt(kConsentKey, 0) == 1) {
    MediationSdk::SetHasUserConsent(true);
    MediationSdk::SetIsAgeRestrictedUser(false);
  } else {
    MediationSdk::SetHasUserConsent(false);
  }
}

void MAXAdsManager::InitSDK() {
  // Consent and unit ids must be in place before OnSdkInitialized, which may run within this very
  // call and requests advertisements with them.
  PassConsent();
  SetAdsId();
  if (MediationSdk::IsInitialized()) {
    // Started earlier in this run (a provider this one replaces): set up at once. The cold
    // start's app-open attempt was that provider's; a return to the application shows one.
    NotShowOpenAd();
    OnSdkInitialized();
    return;
  }
  // Connected before InitializeSdk, so that an event raised during that call is not missed.
  sdk_.push_back(MediationSdk::SdkInitializedEvent().Add([this] { OnSdkInitialized(); }));
  MediationSdk::SetSdkKey(SDK_KEY_STR);
  MediationSdk::InitializeSdk();
}

void MAXAdsManager::SetAdsId() {
  // An id that is already set wins over the asset; only empty ones are filled.
  if (openScreenAppId.empty()) openScreenAppId = AdsInfoSetting->appOpenId;
  if (interstitialAdsAppId.empty()) interstitialAdsAppId = AdsInfoSetting->interstitialId;
  if (bannerAppid.empty()) bannerAppid = AdsInfoSetting->bannerId;
  if (rewardedAppId.empty()) rewardedAppId = AdsInfoSetting->rewardId;
}

void MAXAdsManager::OnSdkInitialized() {
  engine::Log::Info(GaSdkName() + " SDK Init Success!");
  InitialOpenAppAds();
  InitializeInterstitialAds();
  // The first normal interstitial therefore waits a full cool-down counted from the SDK's start,
  // not from the program's.
  _loopInterstitialTimer = 0;
  _startLoopInterstitialAds = true;
  if (!AdsInfoSetting->noRewardAd) InitializeRewardedAds();
  InitializeBannerAds();
}

// Start levels hold back advertisements in preinstalled builds only; elsewhere the gate is open.
// The same number is read in two ways: 15 means 900 seconds of GameTime with adsStartModel, and
// level 15 without it.
bool MAXAdsManager::GateOpen(int value) const {
  if (!AdsInfoSetting->preinstalled) return true;
  if (AdsInfoSetting->adsStartModel) return GameTime >= static_cast<float>(value * 60);
  return CurLevel >= value;
}

// --- Full-screen pause ----------------------------------------------------------------------------

void MAXAdsManager::HoldGame() {
  // The scale before the first advertisement of a run of them; a second displayed event keeps it.
  if (!timeScaleBeforeAd_) timeScaleBeforeAd_ = engine::Time::timeScale();
  // The scale has to be saved before this line. A second displayed event that saved it again would
  // store 0, and ReleaseGame would then restore a standstill.
  engine::Time::SetTimeScale(0);
  engine::AudioListener::SetPause(true);
}

void MAXAdsManager::ReleaseGame() {
  if (!timeScaleBeforeAd_) return;  // nothing of ours is holding the game
  // Emptying the slot marks the game as free, so a repeated hidden event does not overwrite a
  // scale the game has set since.
  engine::Time::SetTimeScale(*std::exchange(timeScaleBeforeAd_, std::nullopt));
  engine::AudioListener::SetPause(false);
}

// --- App-open -------------------------------------------------------------------------------------

void MAXAdsManager::InitialOpenAppAds() {
  auto& events = MediationSdk::AppOpen();
  // The cold start's advertisement shows from here, since canOpenAd is still true at the first
  // load. Once NotShowOpenAd has run, a load just leaves the advertisement ready for the next
  // return.
  sdk_.push_back(events.loaded.Add([this](const std::string&, const AdInfo&) { ShowAdIfReady(); }));
  sdk_.push_back(events.loadFailed.Add([this](const std::string&, const ErrorInfo&) {
    Analytics::AddAdEvent(AdAction::FailedShow, AdType::Interstitial, GaSdkName(), "OpenApp");
  }));
  sdk_.push_back(events.hidden.Add([this](const std::string&, const AdInfo&) {
    ReleaseGame();
    MediationSdk::LoadAppOpenAd(openScreenAppId);
  }));
  sdk_.push_back(events.displayed.Add([this](const std::string&, const AdInfo&) { HoldGame(); }));
  // Requested after the handlers are connected, so that a quick answer finds them.
  MediationSdk::LoadAppOpenAd(openScreenAppId);
}

void MAXAdsManager::ShowAdIfReady() {
  engine::Log::Debug("App Open Show");
  if (canOpenAd && MediationSdk::IsAppOpenAdReady(openScreenAppId)) {
    if (!GateOpen(AdsInfoSetting->appOpenAdsStartLevel)) return;
    MediationSdk::ShowAppOpenAd(openScreenAppId);
    // Restarts the interstitial cool-down, so that a normal interstitial does not follow straight
    // after this advertisement.
    _loopInterstitialTimer = 0;
    Analytics::AddAdEvent(AdAction::Show, AdType::Interstitial, GaSdkName(), "OpenApp");
  }
  // Also reached when nothing was ready: the attempt uses up the permission, so an advertisement
  // that loads later does not appear in the middle of play.
  NotShowOpenAd();
}

void MAXAdsManager::NotShowOpenAd() {
  canOpenAd = false;
  appopened = true;
}

// --- Interstitials --------------------------------------------------------------------------------

void MAXAdsManager::InitializeInterstitialAds() {
  auto& events = MediationSdk::Interstitial();
  sdk_.push_back(events.loaded.Add([this](const std::string&, const AdInfo&) {
    engine::Log::Debug("开始加载插页广告");
    retryAttempt = 0;
  }));
  sdk_.push_back(events.loadFailed.Add([this](const std::string&, const ErrorInfo& error) {
    engine::Log::Debug("加载插页广告失败" + error.message);
    ++retryAttempt;
    // The counter has already risen, so the first failure after a successful load waits
    // RetryDelay(1), which is 2.
    Invoke(&MAXAdsManager::LoadInterstitial, RetryDelay(retryAttempt));
    Analytics::AddAdEvent(AdAction::FailedShow, AdType::Interstitial, GaSdkName(), "Interstitial");
  }));
  sdk_.push_back(events.displayed.Add([this](const std::string&, const AdInfo&) {
    HoldGame();
    Analytics::AddAdEvent(AdAction::Show, AdType::Interstitial, GaSdkName(), "Interstitial");
  }));
  sdk_.push_back(events.clicked.Add([this](const std::string&, const AdInfo&) {
    Analytics::AddAdEvent(AdAction::Clicked, AdType::Interstitial, GaSdkName(), "Interstitial");
  }));
  sdk_.push_back(events.displayFailed.Add([this](const ErrorInfo& error, const AdInfo&) {
    engine::Log::Debug(std::string("播放插页广告失败") + std::string(ToString(error.code)));
    Analytics::AddAdEvent(AdAction::FailedShow, AdType::Interstitial, GaSdkName(), "Interstitial");
    LoadInterstitial();
  }));
  sdk_.push_back(events.hidden.Add([this](const std::string&, const AdInfo&) {
    engine::Log::Debug("关闭插页广告");
    // The game is released before onCloseInterstitial is invoked, so its listeners run with the
    // time scale and the sound restored.
    ReleaseGame();
    LoadInterstitial();
    onCloseInterstitial.Invoke();
  }));
  LoadInterstitial();
}

void MAXAdsManager::LoadInterstitial() { MediationSdk::LoadInterstitial(interstitialAdsAppId); }

void MAXAdsManager::ShowInterstitial() { MediationSdk::ShowInterstitial(interstitialAdsAppId); }

// With preinstalledSp and INTER_SECOND at 15, level 14 waits FRESHMAN_INIER and level 15 waits
// INTER_ADS. Without preinstalledSp the level does not matter.
float MAXAdsManager::CurrentInterstitialCd() const {
  if (AdsInfoSetting->preinstalledSp && CurLevel < INTER_SECOND) return FRESHMAN_INIER;
  return INTER_ADS;
}

void MAXAdsManager::ProcessLoopInterstitial() {
  if (!_startLoopInterstitialAds) return;
  // A new cool-down, whether from a level change or a remote value, restarts the count: 80 seconds
  // gathered towards 90 are dropped when it becomes 30, instead of making an interstitial due at
  // once. The exact comparison works because the value is copied, not computed.
  if (const float cd = CurrentInterstitialCd(); LoopInterstitialCD != cd) {
    LoopInterstitialCD = cd;
    _loopInterstitialTimer = 0;
  }
  _loopInterstitialTimer += engine::Time::deltaTime();
}

void MAXAdsManager::ShowNormalInterstitial() {
  if (!(_loopInterstitialTimer > LoopInterstitialCD)) return;
  // A closed gate returns before the reset, so the clock runs on and the first call after the gate
  // opens can show at once.
  if (!GateOpen(AdsInfoSetting->interstitialAdsStartLevel)) return;
  // The period is spent even if no advertisement turns out to be ready.
  _loopInterstitialTimer = 0;
  // Reported to the debug panel only when one is there to show.
  const bool ready = MediationSdk::IsInterstitialReady(interstitialAdsAppId);
  ShowInterstitial();
  if (ready) AdsDebugReport::setInterTime();
}

// Skips the cool-down and the gate but restarts the clock, so a normal interstitial still keeps
// its distance from this one.
void MAXAdsManager::ShowInterstitialDirectly() {
  _loopInterstitialTimer = 0;
  // Asked before showing, since the show may use up the loaded advertisement.
  const bool ready = MediationSdk::IsInterstitialReady(interstitialAdsAppId);
  ShowInterstitial();
  if (ready) AdsDebugReport::setInterTime();
}

void MAXAdsManager::StartLoopInterstitial() {
  _loopInterstitialTimer = 0;
  _startLoopInterstitialAds = true;
}

// --- Forced interstitial --------------------------------------------------------------------------

void MAXAdsManager::GetCountDown() {
  // Cleared first, so that a scene without a countdown holder leaves no display behind from an
  // earlier lookup.
  countDown = nullptr;
  if (UIAds* ui = uiAds.Get(); ui && ui->countDown && ui->countDown->childCount() > 0)
    countDown = &ui->countDown->GetChild(0);
}

void MAXAdsManager::ShowForceInterstitial() {
  if (!countDown) GetCountDown();
  // One period is counted at a time; a further request while it runs changes nothing.
  if (crunning) return;
  // Remembers that the forced interstitial is wanted, so that PlayerRewardAds can start it again
  // after stopping it.
  resetforce = true;
  forceInter = StartRoutine(ForceInterstitialRoutine());
}

// Counts one period frame by frame. With FORCE_ADS at 60 the countdown appears once t passes 55,
// and the interstitial fires on the first frame where t passes 59.9. FORCE_ADS is read again on
// each pass, so a change applies to the running period. After firing, the routine only runs out
// its loop: fired keeps it from reporting, drawing or firing again.
engine::Routine MAXAdsManager::ForceInterstitialRoutine() {
  engine::Log::Debug("Force Start");
  engine::Log::Debug(fmt::format("{}", FORCE_ADS));
  float t = 0;
  crunning = true;
  bool shown = false, fired = false;
  // Counting starts with the next frame, so a routine started by one that fired never fires in
  // the same frame, however short the period.
  co_await engine::NextFrame();
  while (t < FORCE_ADS) {
    t += engine::Time::deltaTime();
    if (!fired) AdsDebugReport::UpdateForceTimeInterval(t);
    if (!shown && t > FORCE_ADS - kCountDownSeconds) {
      shown = true;
      SetCountDownShown(true);
    }
    if (t > FORCE_ADS - kCountDownSeconds && !fired) ShowCountDown(FORCE_ADS - t);
    if (!fired && t > FORCE_ADS - kFireBefore) {
      fired = true;
      SetCountDownShown(false);
      // Must be cleared before ShowForceInterstitial below, which would otherwise return at its
      // crunning check and count no further period.
      crunning = false;
      ShowInterstitial();
      _loopInterstitialTimer = 0;
      // Starts the next period and puts its handle in forceInter, so a later stop reaches the new
      // routine rather than this finished one.
      ShowForceInterstitial();
      co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
}

void MAXAdsManager::SetCountDownShown(bool shown) {
  if (engine::Object* display = countDown.Get()) display->SetActive(shown);
}

void MAXAdsManager::ShowCountDown(float secondsLeft) {
  engine::Object* display = countDown.Get();
  if (!display) return;  // the scene has no countdown display: the period still runs
  if (display->childCount() > 0)
    if (auto* fill = display->GetChild(0).GetComponent<engine::Image>())
      fill->SetFillAmount(1 - secondsLeft / kCountDownSeconds);
  if (display->childCount() > 1 && display->GetChild(1).childCount() > 1)
    if (auto* text = display->GetChild(1).GetChild(1).GetComponent<engine::Text>())
      text->text = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

// Ends the forced interstitial for good: with resetforce cleared too, a rewarded advertisement
// does not start it again.
void MAXAdsManager::StopForceInterstitial() {
  crunning = false;
  resetforce = false;
  StopRoutine(forceInter);
  SetCountDownShown(false);
}

// Leaves resetforce set, which tells PlayerRewardAds to begin a new period. crunning is cleared by
// hand because the stopped routine can no longer do it.
void MAXAdsManager::StopForceInterstitialByReward() {
  crunning = false;
  StopRoutine(forceInter);
  SetCountDownShown(false);
}

// --- Rewarded -------------------------------------------------------------------------------------

void MAXAdsManager::InitializeRewardedAds() {
  auto& events = MediationSdk::Rewarded();
  // A function rather than a stored text, so each event names the request pending when it arrives,
  // not the one at connection time.
  auto placement = [] { return GetGAPlacementByRewardType(); };
  rewarded_.push_back(events.loaded.Add([this](const std::string&, const AdInfo&) { retryAttempt = 0; }));
  rewarded_.push_back(events.loadFailed.Add([this](const std::string&, const ErrorInfo&) {
    ++retryAttempt;
    Invoke(&MAXAdsManager::LoadRewardedAd, RetryDelay(retryAttempt));
  }));
  rewarded_.push_back(events.displayed.Add([this, placement](const std::string&, const AdInfo&) {
    HoldGame();
    Analytics::AddAdEvent(AdAction::Show, AdType::RewardedVideo, GaSdkName(), placement());
  }));
  rewarded_.push_back(events.displayFailed.Add([this, placement](const ErrorInfo&, const AdInfo&) {
    Analytics::AddAdEvent(AdAction::FailedShow, AdType::RewardedVideo, GaSdkName(), placement());
    LoadRewardedAd();
  }));
  rewarded_.push_back(events.clicked.Add([this, placement](const std::string&, const AdInfo&) {
    Analytics::AddAdEvent(AdAction::Clicked, AdType::RewardedVideo, GaSdkName(), placement());
  }));
  rewarded_.push_back(events.hidden.Add([this](const std::string&, const AdInfo&) {
    ReleaseGame();
    LoadRewardedAd();
  }));
  // Payment hangs on this event and not on hidden, so an advertisement closed without a reward
  // pays nothing.
  rewarded_.push_back(events.receivedReward.Add(
      [this](const std::string&, const Reward&, const AdInfo&) { ProcessGetReward(rewardType); }));
  LoadRewardedAd();
}

void MAXAdsManager::LoadRewardedAd() { MediationSdk::LoadRewardedAd(rewardedAppId); }

bool MAXAdsManager::RewardedAdsIsReady() {
  // The unit id is an account value: the log says only whether there is one.
  engine::Log::Debug(std::string("Reward PlacementId:") + (rewardedAppId.empty() ? "(none)" : "(set)"));
  return MediationSdk::IsRewardedAdReady(rewardedAppId);
}

void MAXAdsManager::PlayerRewardAds() {
  // A running forced period is dropped and begun again from zero, so that its interstitial does
  // not come due right around the rewarded advertisement.
  if (crunning) StopForceInterstitialByReward();
  if (resetforce) ShowForceInterstitial();
  if (RewardedAdsIsReady()) MediationSdk::ShowRewardedAd(rewardedAppId);
  const std::string type(RewardTypeName(rewardType));
  engine::Log::Debug(fmt::format("Reward is Loaded? :{} {}", RewardedAdsIsReady() ? "True" : "False", type));
  engine::Log::Debug("Show reward ads success!" + type);
}

void MAXAdsManager::ProcessGetReward(RewardType /*reward*/) {
  // The request is taken and cleared in one step: a second report for it finds nothing to pay.
  PendingReward pending = TakePendingReward();
  // The callback is queued rather than run inside the SDK's event; the facade's Update drains the
  // queue on the main thread.
  if (pending.type != RewardType::Null) ThreadedCallback::AddCallback(std::move(pending.callback));
  // A rewarded advertisement also restarts the cool-down of the normal interstitials.
  _loopInterstitialTimer = 0;
}

// --- Banner ---------------------------------------------------------------------------------------

void MAXAdsManager::InitializeBannerAds() {
  using platform::mediation::BannerPosition;
  MediationSdk::CreateBanner(
      bannerAppid, AdsInfoSetting->topBanner ? BannerPosition::TopCenter : BannerPosition::BottomCenter);
  bannerCreated_ = true;
  MediationSdk::SetBannerBackgroundColor(bannerAppid, engine::Color::Black());
  const auto orientation = engine::Screen::orientation();
  if (orientation == engine::ScreenOrientation::LandscapeLeft ||
      orientation == engine::ScreenOrientation::LandscapeRight) {
    MediationSdk::SetBannerWidth(bannerAppid, 640);
    // Has to follow the black set above, which it replaces in landscape.
    MediationSdk::SetBannerBackgroundColor(bannerAppid, engine::Color::Clear());
  }
  auto& events = MediationSdk::Banner();
  banner_.push_back(events.loaded.Add([this](const std::string&, const AdInfo&) {
    Analytics::AddAdEvent(AdAction::Show, AdType::Banner, GaSdkName(), "Banner");
  }));
  banner_.push_back(events.loadFailed.Add([this](const std::string&, const ErrorInfo& error) {
    Analytics::AddAdEvent(AdAction::FailedShow, AdType::Banner, GaSdkName(), "Banner");
    // The unit id is an account value: the log names the error instead.
    engine::Log::Info(std::string("Load Banner Failed! ") + std::string(ToString(error.code)));
  }));
  banner_.push_back(events.clicked.Add([this](const std::string&, const AdInfo&) {
    Analytics::AddAdEvent(AdAction::Clicked, AdType::Banner, GaSdkName(), "Banner");
  }));
  banner_.push_back(
      events.revenuePaid.Add([](const std::string&, const AdInfo&) { AdsDebugReport::SetBannerTime(); }));
  // Kept hidden until ShowBanner, where the start gate is checked; each scene load makes an
  // attempt.
  MediationSdk::HideBanner(bannerAppid);
  // The scene listener holds a Ref instead of this, so a call that arrives after the provider has
  // gone finds null and does nothing.
  engine::Ref<MAXAdsManager> self = this;
  if (!sceneLoaded_)
    sceneLoaded_ = engine::SceneManager::AddSceneLoaded([self](engine::Scene&) {
      if (MAXAdsManager* provider = self.Get()) provider->OnSceneLoaded();
    });
  engine::Log::Info("InitializeBannerAds Success!");
}

void MAXAdsManager::OnSceneLoaded() {
  // Repeating this at each scene load is harmless: while isOpened is set, ShowBanner returns
  // early.
  ShowBanner();
  AdsDebugReport::SetBannerTime();
  engine::Log::Debug("Show Banner Success!");
}

void MAXAdsManager::ShowBanner() {
  if (!GateOpen(AdsInfoSetting->bannerAdsStartLevel) || isOpened) return;
  if (!bannerCreated_) return;  // not set up yet: the opened mark stays clear for a later call
  isOpened = true;
  if (AdsInfoSetting->preinstalledSp)
    if (UIAds* ui = uiAds.Get()) ui->OpenBtn(true);
  MediationSdk::ShowBanner(bannerAppid);
}

// Neither reads nor sets isOpened, so it can bring back a banner that HideBanner(bool) has hidden.
void MAXAdsManager::ShowBanner(bool /*inside*/) {
  if (!GateOpen(AdsInfoSetting->bannerAdsStartLevel) || !bannerCreated_) return;
  if (AdsInfoSetting->preinstalledSp)
    if (UIAds* ui = uiAds.Get()) ui->OpenBtn(true);
  MediationSdk::ShowBanner(bannerAppid);
}

void MAXAdsManager::HideBanner() {
  // Lets the next ShowBanner, or the next scene load, show the banner again.
  isOpened = false;
  if (AdsInfoSetting->preinstalledSp)
    if (UIAds* ui = uiAds.Get()) ui->OpenBtn(false);
  MediationSdk::HideBanner(bannerAppid);
}

// isOpened stays as it is, so ShowBanner() still takes the banner for open and returns early;
// ShowBanner(bool) is the call that undoes this one.
void MAXAdsManager::HideBanner(bool /*inside*/) {
  if (AdsInfoSetting->preinstalledSp)
    if (UIAds* ui = uiAds.Get()) ui->OpenBtn(false);
  MediationSdk::HideBanner(bannerAppid);
}

}  // namespace services
