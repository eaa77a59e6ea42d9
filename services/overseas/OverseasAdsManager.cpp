/*
 * Runs the publisher's Java ads bridge: starts it, requests and shows its ads, and turns its
 * callbacks into analytics events and rewards. The game calls in on the main thread while the
 * bridge reports on its own, so both sides take the lock in Link before using the Java handles.
 * Start-up has two stages: StartUp prepares the interstitial and rewarded ads, and OnInitComplete,
 * which needs StartUp's handles, adds the app-open ad and the banner. A rewarded ad pays on
 * exposure, through ThreadedCallbackManager's queue, so the game's callback runs on the main
 * thread.
 */
#include "services/overseas/OverseasAdsManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/analytics/Analytics.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/publisher/OverseasAdsBridge.h"
#include "services/ads/ThreadedCallbackManager.h"
#include "services/analytics/DravGameAnalyticsManager.h"
#include "services/overseas/OverSeaAdsCallBack.h"

namespace services {
namespace {

using engine::Log;
using platform::analytics::AdAction;
using platform::analytics::AdType;
using platform::analytics::Analytics;
using platform::java::JavaClass;
using platform::java::JavaException;
using platform::java::JavaObject;
using platform::publisher::OverseasAdsBridge;

// An id left empty is passed to the bridge as null.
platform::java::JavaValue TextOrNull(const std::string& text) {
  if (text.empty()) return platform::java::JavaValue::Null();
  return platform::java::JavaValue(text);
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// What the bridge's callbacks share with the component: the lock over the Java handles and the
// provider, null once it is gone.
struct OverseasAdsManager::Link {
  // Recursive because the bridge may report from inside a call this class makes: the callback then
  // takes the lock again on the same thread, where a plain mutex would deadlock.
  std::recursive_mutex mutex;
  OverseasAdsManager* provider = nullptr;
};

OverseasAdsManager::OverseasAdsManager()
    : appid("3071546"),
      openScreenId("3071547"),
      bannerId("3071548"),
      interstitialId("3071549"),
      rewardId("3071550"),
      nativeId("3071551"),
      playerClassName(platform::java::android::GamePlayer::kClassName),
      link_(std::make_shared<Link>()) {
  link_->provider = this;
  LoopInterstitialCD = 40;
}

OverseasAdsManager::~OverseasAdsManager() { Detach(); }

std::recursive_mutex& OverseasAdsManager::javaMutex() const { return link_->mutex; }

// Waits for a callback that another thread is running under the lock; later ones find null. The
// callbacks share ownership of the link, so its mutex outlives this object. The destructor's call
// after OnDestroy changes nothing.
void OverseasAdsManager::Detach() {
  std::lock_guard lock(link_->mutex);
  link_->provider = nullptr;
}

// Runs a step under the lock and turns a JavaException into a log line, so the rest of the step is
// skipped and the caller goes on. Other exceptions pass through.
template <class F>
void OverseasAdsManager::Guarded(const char* what, F call) {
  std::lock_guard lock(link_->mutex);
  try {
    call();
  } catch (const JavaException& e) {
    Log::Errorf("OverseasAdsManager {}: {}", what, e.what());
  }
}

// --- Lifecycle ------------------------------------------------------------------------------------

void OverseasAdsManager::Awake() {
  Log::Info("OverseasAdsManager Awake");
  BaseAdsManager::Awake();  // runs InitSDK when this becomes the facade
  // Set only after the base Awake, so code run by InitSDK can't count on it yet; a component that
  // isn't the facade leaves it alone.
  if (IsActiveFacade()) instance = this;
}

void OverseasAdsManager::Update() {
  BaseAdsManager::Update();
  if (!_startLoopInterstitialAds) return;
  _loopInterstitialTimer += engine::Time::deltaTime();
  // A changed interval restarts the count. With the constructor's 40 and an INTER_ADS of 60, the
  // first counted frame adopts 60 and drops the time just added.
  if (LoopInterstitialCD != INTER_ADS) {
    LoopInterstitialCD = INTER_ADS;
    _loopInterstitialTimer = 0;
  }
}

void OverseasAdsManager::OnDestroy() {
  Detach();  // callbacks still held by the bridge find no provider from here on
  BaseAdsManager::OnDestroy();
}

void OverseasAdsManager::OnApplicationPause(bool paused) {
  BaseAdsManager::OnApplicationPause(paused);
  Log::Infof("AppOpenAdActivity Resume: {}", TrueFalse(paused));
  if (paused) return;
  Guarded("resumeShowAppOpenAd", [&] {
    // The flag is set only once the app-open set-up has run through, so a resume before that shows
    // nothing.
    if (splashObject && isSplashInited) splashObject.Call("resumeShowAppOpenAd");
  });
}

void OverseasAdsManager::OnApplicationFocus(bool focused) {
  BaseAdsManager::OnApplicationFocus(focused);
  Log::Infof("AppOpenAdActivity Focus: {}", TrueFalse(focused));
}

// --- Start-up -------------------------------------------------------------------------------------

void OverseasAdsManager::InitSDK() {
  // Guarded catches a Java failure here, so the next step still marks the start-up as done, even
  // if StartUp stopped early.
  Guarded("start-up", [&] { StartUp(); });
  // A report that came while the start-up ran (even inside one of its calls) is acted on now.
  Guarded("start-up complete", [&] {
    startUpDone_ = true;
    // The lock is free for a moment between the two steps. A report in that gap sees startUpDone_
    // false and only sets initReported_, which this line then acts on; a later report runs
    // OnInitComplete itself.
    if (initReported_) OnInitComplete();
  });
}

JavaObject OverseasAdsManager::GetActivity() {
  JavaObject current = JavaClass(playerClassName).GetStatic<JavaObject>("currentActivity");
  if (!current) Log::Error("OverseasAdsManager: no activity obtained from the player class");
  return current;
}

// The lock is held throughout, so a start-up-complete report from the bridge thread waits
// until every handle it uses is set.
void OverseasAdsManager::StartUp() {
  Log::Info("overseaSdk init ");
  const std::string ads = adsPackageName();
  admanagerClass.emplace(std::string(packageName) + adsManager);
  interstitialClass.emplace(ads + interstitialad);
  rewardedClass.emplace(ads + rewardedAd);
  bannerClass.emplace(ads + bannerAd);
  splashClass.emplace(ads + openScreenAd);

  activity = GetActivity();
  // Without an activity the ad handles stay empty, and the show and load methods then do nothing.
  if (!activity) return;

  auto init = std::make_shared<OverSeaAdsSdkInitCallBack>();
  init->initComplete = [link = link_] {
    std::lock_guard lock(link->mutex);
    if (link->provider) link->provider->OnInitComplete();
  };
  // Set before the SDK starts, so that its completion report has somewhere to go.
  admanagerClass->CallStatic("SetCallback", init);
  admanagerClass->CallStatic("InitSdkByActivity", activity, appid, TextOrNull(systemId),
                             TextOrNull(channelId));

  interstitialObject = interstitialClass->CallStatic<JavaObject>("getInstance");
  rewardedObject = rewardedClass->CallStatic<JavaObject>("getInstance");
  splashObject = splashClass->CallStatic<JavaObject>("getInstance");

  splashObject.Call("SetCallback", MakeCallback(Format::AppOpen));

  auto interstitialCallback = MakeCallback(Format::Interstitial);
  interstitialObject.Call("Init", activity);
  Log::Info("interstitialObject Init");
  interstitialObject.Call("SetCallback", interstitialCallback);
  Log::Info("interstitialObject SetCallback");
  interstitialObject.Call("reqInterstitialAd", interstitialId);
  Log::Info("interstitialObject reqInterstitialAd");

  auto rewardedCallback = MakeCallback(Format::Rewarded);
  rewardedObject.Call("Init", activity);
  rewardedObject.Call("SetCallback", rewardedCallback);
  rewardedObject.Call("reqRewardAd", rewardId);
}

// On the bridge thread, under the lock.
void OverseasAdsManager::OnInitComplete() {
  // A report from inside StartUp comes on the thread that already owns the lock, so the lock can't
  // hold it back; the flag defers it until InitSDK's second step, when StartUp has returned.
  if (!startUpDone_) {
    initReported_ = true;
    return;
  }
  Log::Info("SDK Inited");
  if (!splashObject || !activity) {
    Log::Error("OverseasAdsManager: start-up complete reported, but the start-up did not finish");
    return;
  }
  splashObject.Call("Init", activity);
  Log::Info("splashObject,activity");
  splashObject.Call("SetPosId", openScreenId);
  Log::Info("SetPosId,openScreenId");
  splashObject.Call("reqAppOpenAd");
  Log::Info("reqAppOpenAd");
  splashObject.Call("resumeReqAppOpenAd");
  isSplashInited = true;

  auto bannerCallback = MakeCallback(Format::Banner);
  // Comes after the splash calls, so if one of them raises, bannerObject stays empty and banner
  // requests do nothing.
  bannerObject = bannerClass->CallStatic<JavaObject>("getInstance");
  Log::Info("banner getInstance");
  bannerObject.Call("Init", activity);
  Log::Info("banner Init");
  bannerObject.Call("SetCallback", bannerCallback);
  Log::Info("banner SetCallback");
  bannerObject.Call("reqTemplateAd", bannerId);
  Log::Info("banner reqTemplateAd");
}

// --- Callbacks (bridge thread) --------------------------------------------------------------------

std::shared_ptr<OverSeaAdsCallBack> OverseasAdsManager::MakeCallback(Format format) {
  auto callback = std::make_shared<OverSeaAdsCallBack>();
  // Each runs the step under the lock while the provider lives.
  auto with = [link = link_](auto step) {
    return [link, step] {
      std::lock_guard lock(link->mutex);
      if (link->provider) step(*link->provider);
    };
  };
  callback->AdLoadCallBack = with([format](OverseasAdsManager& p) { p.AdEvent(AdAction::Loaded, format); });
  callback->adExposeCallBack = with([format](OverseasAdsManager& p) { p.OnExpose(format); });
  callback->AdClickCallBack = with([format](OverseasAdsManager& p) {
    p.AdEvent(AdAction::Clicked, format);
    Log::Info("AdClick");
  });
  callback->AdDismissedCallBack = [] { Log::Info("AdDismissed"); };
  // Written out because the wrapper above accepts no arguments; both are ignored here, so an error
  // is recorded as FailedShow whatever they hold.
  callback->adErrorCallBack = [link = link_, format](std::int32_t, const std::string&) {
    std::lock_guard lock(link->mutex);
    if (link->provider) link->provider->AdEvent(AdAction::FailedShow, format);
  };
  return callback;
}

void OverseasAdsManager::AdEvent(AdAction action, Format format) const {
  switch (format) {
    case Format::AppOpen:
      Analytics::AddAdEvent(action, AdType::Video, GaSdkName(), "OpenApp");
      break;
    case Format::Interstitial:
      Analytics::AddAdEvent(action, AdType::Interstitial, GaSdkName(), "Interstitial");
      break;
    case Format::Rewarded:
      // The placement comes from the current request's type when the event arrives, unlike the
      // fixed names of the other formats.
      Analytics::AddAdEvent(action, AdType::RewardedVideo, GaSdkName(), GetGAPlacementByRewardType());
      break;
    case Format::Banner:
      Analytics::AddAdEvent(action, AdType::Banner, GaSdkName(), "Banner");
      break;
  }
}

void OverseasAdsManager::OnExpose(Format format) {
  AdEvent(AdAction::Show, format);
  using AdSDK = DravTracker::AdSDK;
  using AdFormat = DravTracker::AdFormat;
  // The shared pointer keeps the tracker alive for the report even if its component is destroyed
  // meanwhile. Testing IsInitialized first avoids the refusal the tracker would log; a skipped
  // report doesn't hold back the reward below.
  if (auto tracker = DravGameAnalyticsManager::Existing(); tracker && tracker->IsInitialized()) {
    switch (format) {
      case Format::AppOpen:
        tracker->TrackAdExposeRevenue(AdSDK::DRAV, AdFormat::AppOpen, openScreenId, 0,
                                      DravTracker::Currency::USD);
        break;
      case Format::Interstitial:
        tracker->TrackAdExposeRevenue(AdSDK::DRAV, AdFormat::Interstitial, interstitialId, 0,
                                      DravTracker::Currency::USD);
        break;
      case Format::Rewarded:
        tracker->TrackAdExposeRevenue(AdSDK::DRAV, AdFormat::Rewarded, rewardId, 0,
                                      DravTracker::Currency::USD);
        break;
      case Format::Banner:
        tracker->TrackAdExposeRevenue(AdSDK::DRAV, AdFormat::Banner, bannerId, 0, DravTracker::Currency::USD);
        break;
    }
  }
  if (format != Format::Rewarded) return;
  // Taken once: a second exposure of one request pays nothing, and the request's type stays the
  // placement of its click or error that may follow.
  if (Callback pay = TakeRewardCallback()) ThreadedCallbackManager::AddCallback(std::move(pay));
}

// --- The game's requests (main thread) ------------------------------------------------------------

void OverseasAdsManager::ShowInterstitial() {
  Log::Info("InterstitialAdActivity Show Intersitial");
  Guarded("showInterstitialAd", [&] {
    if (interstitialObject) interstitialObject.Call("showInterstitialAd");
  });
}

void OverseasAdsManager::ShowNormalInterstitial() {
  Log::Info("InterstitialAdActivity ShowNormalInterstitial");
  ShowInterstitial();
}

void OverseasAdsManager::PlayerRewardAds() {
  Guarded("showRewardAd", [&] {
    if (rewardedObject) rewardedObject.Call("showRewardAd");
  });
}

bool OverseasAdsManager::RewardedAdsIsReady() {
  bool ready = false;
  // An empty handle or a Java failure leaves ready false, so callers see no ad rather than an
  // error.
  Guarded("isReady", [&] { ready = rewardedObject && rewardedObject.Call<bool>("isReady"); });
  return ready;
}

void OverseasAdsManager::ShowBridgeBanner() {
  Log::Info("TemplateAdActivity  Show Banner");
  Guarded("reqTemplateAd", [&] {
    if (!bannerObject) return;
    bannerObject.Call("reqTemplateAd", bannerId);
    Log::Infof("TemplateAdActivity  Show Banner1  end{}", bannerObject.ToString());
  });
}

void OverseasAdsManager::LoadBanner() {
  Guarded("reqTemplateAd", [&] {
    if (bannerObject) bannerObject.Call("reqTemplateAd", bannerId);
  });
}

void OverseasAdsManager::ShowOpenApp() {
  Log::Info("AppOpenAdActivity Show  Open App");
  Guarded("resumeShowAppOpenAd", [&] {
    if (!splashObject) {
      Log::Info("AppOpenAdActivity is null");
      return;
    }
    Log::Info("AppOpenAdActivity splashObject != null");
    splashObject.Call("resumeShowAppOpenAd");
    Log::Info("AppOpenAdActivity resumeShowAppOpenAd");
  });
}

void OverseasAdsManager::OpenDebugPlane() {
  Guarded("OpenDebugPlane", [&] {
    // StartUp sets the class before the activity and can stop in between, so both are tested.
    if (admanagerClass && activity) admanagerClass->CallStatic("OpenDebugPlane", activity);
  });
}

// Takes the handle by value so that the coroutine keeps its own copy across waits. The loop has no
// end of its own.
engine::Routine OverseasAdsManager::RunPeriodicTask(JavaObject aObject) {
  while (true) {
    Log::Info("Running periodic task...");
    co_await engine::WaitForSeconds(kPeriodicTaskSeconds);
    // The lock is taken after the wait, never across it, so bridge callbacks aren't blocked
    // between refreshes. A failed refresh is logged and the loop goes on.
    Guarded("Refresh", [&] {
      if (aObject) aObject.Call("Refresh", activity, nullptr);
    });
    Log::Info("Banner Refresh");
  }
}

// Restarts the count from zero, also when the loop is already running; Update adds to it from its
// next call on.
void OverseasAdsManager::StartLoopInterstitial() {
  _loopInterstitialTimer = 0;
  _startLoopInterstitialAds = true;
}

}  // namespace services
