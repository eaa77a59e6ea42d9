// The bridge provider against the emulated ads bridge: the Java calls it makes and their order,
// callbacks from the bridge's own thread, and the reward paid on the main thread, once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHold.h"
#include "platform/analytics/EventCapture.h"
#include "platform/java/Bridge.h"
#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaProxy.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/publisher/BridgeAdScreen.h"
#include "platform/publisher/OverseasAdsBridge.h"
#include "platform/publisher/PublisherClasses.h"
#include "services/analytics/DravGameAnalyticsManager.h"
#include "services/overseas/AdsTest.h"
#include "services/overseas/OverseasAdsManager.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace services::test {
namespace {

using platform::java::CallKind;
using platform::java::JavaArgs;
using platform::java::JavaObject;
using platform::java::JavaValue;
using platform::publisher::OverseasAdsBridge;
using RewardType = BaseAdsManager::RewardType;

// "RewardedAd.reqRewardAd(\"3071550\")": the class without its package, for readable tables.
std::string Short(const platform::java::CallRecord& r) {
  std::string cls = r.className.substr(r.className.rfind('.') + 1);
  std::string text = cls + "." + r.member + "(";
  for (std::size_t i = 0; i < r.args.size(); ++i) {
    if (i) text += ", ";
    const JavaValue& v = r.args[i];
    if (v.type() == platform::java::JavaType::Object)
      text += "activity";
    else if (v.type() == platform::java::JavaType::Proxy)
      text += "proxy";
    else
      text += v.ToString();
  }
  return text + ")";
}

class OverseasTest : public AdsTest {
 protected:
  OverseasTest() {
    platform::publisher::PublisherClasses::Register(bridge.registry());
    engine::Object::Create("ThreadedCallbackManager").AddComponent<ThreadedCallbackManager>();
  }

  OverseasAdsManager& AddProvider() {
    return engine::Object::Create("SDKSwitcher").AddComponent<OverseasAdsManager>();
  }
  // The bridge's calls made by the provider (Static and Instance only), shortened.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& r : bridge.recorder().Records())
      if ((r.kind == CallKind::Static || r.kind == CallKind::Instance) &&
          r.className.find("overseasadsbridge") != std::string::npos)
        out.push_back(Short(r));
    return out;
  }
  // The callback object the provider set on a format.
  std::shared_ptr<platform::java::JavaProxy> CallbackOf(const std::string& formatClass) const {
    auto calls = bridge.recorder().Calls(formatClass, "SetCallback");
    return calls.empty() ? nullptr : calls.back().args[0].AsProxy();
  }
  void Expose(const std::string& formatClass) {
    bridge.PostProxyCall(CallbackOf(formatClass), "onAdExpose");
    bridge.Drain();
  }
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> out;
    for (const auto& e : analytics.Events("ad"))
      out.push_back(e.Text("action") + " " + e.Text("adType") + " " + e.Text("adSdkName") + " " +
                    e.Text("placement"));
    return out;
  }

  // A manager class that never reports start-up complete, or reports it inside
  // InitSdkByActivity, on the calling thread.
  void ReplaceManager(bool reportInsideTheCall) {
    auto callback = std::make_shared<std::shared_ptr<platform::java::JavaProxy>>();
    platform::java::JavaClassDef def(OverseasAdsBridge::kManagerClass);
    def.Static("SetCallback", platform::java::Signature::AnyArgs(),
               [callback](const JavaArgs& a) { *callback = a[0].AsProxy(); });
    def.Static("InitSdkByActivity", platform::java::Signature::AnyArgs(),
               [callback, reportInsideTheCall](const JavaArgs&) {
                 if (reportInsideTheCall) (*callback)->Invoke("onInitComplete");
               });
    bridge.registry().Register(std::move(def));
  }

  mutable platform::java::Bridge bridge{platform::java::Recording::On};
  platform::analytics::EventCapture analytics;
};

const std::vector<std::string> kStartUp = {
    "OverSeasAdsManager.SetCallback(proxy)",
    "OverSeasAdsManager.InitSdkByActivity(activity, \"3071546\", null, null)",
    "InterstitialAd.getInstance()",
    "RewardedAd.getInstance()",
    "AppOpenAd.getInstance()",
    "AppOpenAd.SetCallback(proxy)",
    "InterstitialAd.Init(activity)",
    "InterstitialAd.SetCallback(proxy)",
    "InterstitialAd.reqInterstitialAd(\"3071549\")",
    "RewardedAd.Init(activity)",
    "RewardedAd.SetCallback(proxy)",
    "RewardedAd.reqRewardAd(\"3071550\")",
};
const std::vector<std::string> kStartUpComplete = {
    "AppOpenAd.Init(activity)",       "AppOpenAd.SetPosId(\"3071547\")",
    "AppOpenAd.reqAppOpenAd()",       "AppOpenAd.resumeReqAppOpenAd()",
    "TemplateAds.getInstance()",      "TemplateAds.Init(activity)",
    "TemplateAds.SetCallback(proxy)", "TemplateAds.reqTemplateAd(\"3071548\")",
};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(OverseasTest, StartsTheBridgeThenSetsUpAppOpenAndBannerWhenItReportsStartUp) {
  OverseasAdsManager& ads = AddProvider();
  EXPECT_EQ(OverseasAdsManager::instance.Get(), &ads);
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &ads);
  EXPECT_EQ(ads.GaSdkName(), "DravSeasAds");
  bridge.Drain();
  EXPECT_EQ(Calls(), Joined(kStartUp, kStartUpComplete));
  EXPECT_TRUE(ads.isSplashInited);
  // Every callback came on the bridge's thread.
  for (const auto& r : bridge.recorder().Records())
    if (r.kind == CallKind::Proxy) {
      EXPECT_TRUE(r.onJavaThread) << r.Text();
    }
}

// A bridge that reports start-up complete inside InitSdkByActivity, on the calling thread: the
// rest of the start-up still runs, then the complete step.
TEST_F(OverseasTest, AStartUpReportInsideTheStartUpWaitsForItsEnd) {
  ReplaceManager(true);
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  EXPECT_EQ(Calls(), Joined(kStartUp, kStartUpComplete));
  EXPECT_TRUE(ads.isSplashInited);
}

TEST_F(OverseasTest, WithoutAnActivityNothingIsCalledAndRequestsDoNothing) {
  bridge.registry().SetStatic(platform::java::android::GamePlayer::kClassName, "currentActivity",
                              JavaValue::Null());
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  EXPECT_TRUE(Calls().empty());
  bool paid = false;
  ads.ShowRewardAds(RewardType::GetMoney, [&] { paid = true; });
  ads.ShowNormalInterstitial();
  EXPECT_FALSE(ads.RewardedAdsIsReady());
  bridge.Drain();
  Frame();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(paid);
}

TEST_F(OverseasTest, ARewardIsPaidOnTheMainThreadOncePerRequest) {
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  ASSERT_TRUE(ads.RewardedAdsIsReady());
  analytics.Clear();
  int paid = 0;
  std::thread::id paidOn;
  ads.ShowRewardAds(RewardType::GetMoney, [&] {
    ++paid;
    paidOn = std::this_thread::get_id();
  });
  bridge.Drain();      // exposed, then closed at once: still paid
  EXPECT_EQ(paid, 0);  // never inside the bridge's report
  Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(paidOn, std::this_thread::get_id());
  EXPECT_EQ(AdEvents().front(), "Show RewardedVideo DravSeasAds GetMoney");

  Expose(OverseasAdsBridge::kRewardedClass);  // a second exposure of the same request
  Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(BaseAdsManager::rewardType, RewardType::GetMoney) << "the bridge never changes it";
}

TEST_F(OverseasTest, AnEmptyRewardCallbackIsNeverQueued) {
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  ads.ShowRewardAds(RewardType::GetMoney, {});
  bridge.Drain();
  EXPECT_EQ(ThreadedCallbackManager::PendingCount(), 0u);
  Frame();  // nothing to run
}

TEST_F(OverseasTest, ARewardedAdThatFailsToShowPaysNothing) {
  bridge.registry().SetStatic(OverseasAdsBridge::kRewardedClass, "fill", JavaValue(false));
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  EXPECT_FALSE(ads.RewardedAdsIsReady());
  analytics.Clear();
  bool paid = false;
  ads.ShowRewardAds(RewardType::Revive, [&] { paid = true; });
  bridge.Drain();
  Frame();
  EXPECT_FALSE(paid);
  EXPECT_EQ(AdEvents(), std::vector<std::string>{"FailedShow RewardedVideo DravSeasAds Revive"});
}

// Each format's callbacks: the analytics event of every one, by type and placement, and the
// tracker's exposure with the format and its own placement id. A rewarded advertisement's events
// carry the pending request's type, after the exposure that paid it too.
TEST_F(OverseasTest, EachFormatReportsItsOwnAnalyticsEventsAndExposure) {
  OverseasAdsManager& ads = AddProvider();
  engine::Object::Create("Tracker").AddComponent<DravGameAnalyticsManager>();
  bridge.Drain();
  Frame();  // the tracker's id step
  ASSERT_TRUE(DravGameAnalyticsManager::Existing()->IsInitialized());
  int paid = 0;
  ads.ShowRewardAds(RewardType::Test, [&] { ++paid; });
  bridge.Drain();
  Frame();
  ASSERT_EQ(paid, 1);
  struct Case {
    const char* formatClass;
    const char* typeAndPlacement;
    const char* trackedFormat;
    const char* placementId;
  };
  const Case cases[] = {
      {OverseasAdsBridge::kAppOpenClass, "Video DravSeasAds OpenApp", "App Open", "3071547"},
      {OverseasAdsBridge::kInterstitialClass, "Interstitial DravSeasAds Interstitial", "Interstitial", "3071549"},
      {OverseasAdsBridge::kBannerClass, "Banner DravSeasAds Banner", "Banner", "3071548"},
      {OverseasAdsBridge::kRewardedClass, "RewardedVideo DravSeasAds Test", "Rewarded", "3071550"},
  };
  for (const Case& c : cases) {
    analytics.Clear();
    const auto before = bridge.recorder().Calls(DravTracker::kTrackUtils, "trackAdExposeRevenue").size();
    auto callback = CallbackOf(c.formatClass);
    ASSERT_TRUE(callback) << c.formatClass;
    for (const char* method : {"onAdLoaded", "onAdExpose", "onAdClick", "onAdDismissed", "onAdClose"})
      bridge.PostProxyCall(callback, method);
    bridge.PostProxyCall(callback, "onAdError", {JavaValue(3), JavaValue("x")});
    bridge.Drain();
    const std::string tp = c.typeAndPlacement;
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"Loaded " + tp, "Show " + tp, "Clicked " + tp, "FailedShow " + tp}))
        << c.formatClass;
    auto tracked = bridge.recorder().Calls(DravTracker::kTrackUtils, "trackAdExposeRevenue");
    ASSERT_EQ(tracked.size(), before + 1) << c.formatClass;
    EXPECT_EQ(tracked.back().args[4].AsString(), c.trackedFormat) << c.formatClass;
    EXPECT_EQ(tracked.back().args[5].AsString(), c.placementId) << c.formatClass;
    EXPECT_EQ(tracked.back().args[6].AsString(), "DRAV") << c.formatClass;
  }
  Frame();
  EXPECT_EQ(paid, 1) << "a later exposure of the same request pays nothing";
}

TEST_F(OverseasTest, InterstitialsHaveNoCoolDownAndTheGamesBannerCallsDoNothing) {
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  bridge.recorder().Clear();
  ads.ShowNormalInterstitial();
  ads.ShowNormalInterstitial();
  BaseAdsManager& facade = ads;
  facade.ShowBanner();
  facade.HideBanner();
  facade.ShowBanner(true);
  facade.HideBanner(false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"InterstitialAd.showInterstitialAd()",
                                               "InterstitialAd.showInterstitialAd()"}));
  ads.ShowBridgeBanner();
  EXPECT_EQ(Calls().back(), "TemplateAds.reqTemplateAd(\"3071548\")");
}

TEST_F(OverseasTest, AppOpenShowsOnReturnToTheForegroundOnlyAfterStartUp) {
  ReplaceManager(false);
  AddProvider();
  bridge.Drain();
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  EXPECT_EQ(bridge.recorder().Count(OverseasAdsBridge::kAppOpenClass, "resumeShowAppOpenAd"), 0);

  auto init =
      bridge.recorder().Calls(OverseasAdsBridge::kManagerClass, "SetCallback").back().args[0].AsProxy();
  bridge.PostProxyCall(init, "onInitComplete");
  bridge.Drain();
  engine.SendApplicationPause(true);
  EXPECT_EQ(bridge.recorder().Count(OverseasAdsBridge::kAppOpenClass, "resumeShowAppOpenAd"), 0);
  engine.SendApplicationPause(false);
  EXPECT_EQ(bridge.recorder().Count(OverseasAdsBridge::kAppOpenClass, "resumeShowAppOpenAd"), 1);
}

// A shown advertisement stays over the game until the player closes it: the card holds the
// pointer, pays on exposure (before any close), counts a tap on it as a click, ignores the close
// spot until its countdown ends, and, closed, reports it, gives the pointer back and loads the
// next one. A second show meanwhile fails and keeps the loaded one.
TEST_F(OverseasTest, AShownAdStaysOverTheGameUntilItsCloseButtonIsTapped) {
  using platform::mediation::MediationSdk;
  bridge.registry().SetStatic(OverseasAdsBridge::kRewardedClass, "showSeconds", JavaValue(1.0f));
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  ASSERT_TRUE(ads.RewardedAdsIsReady());
  analytics.Clear();
  int paid = 0;
  ads.ShowRewardAds(RewardType::GetMoney, [&] { ++paid; });
  bridge.Drain();
  auto* screen = engine.FindService<platform::publisher::BridgeAdScreen>();
  ASSERT_TRUE(screen && screen->Showing());
  EXPECT_TRUE(engine::PointerHold::held());
  Frame();
  EXPECT_EQ(paid, 1);            // paid on exposure, the card still up
  ads.ShowNormalInterstitial();  // no second card over the first
  bridge.Drain();

  auto tap = [&](engine::Vector2 at) {
    engine::Input::InjectPointerDown(at);
    Frame();
    engine::Input::InjectPointerUp(at);
    Frame();
    bridge.Drain();
  };
  const engine::Vector2 close{MediationSdk::kCloseX, MediationSdk::kCloseY};
  tap(close);  // the countdown is still running
  EXPECT_TRUE(screen->Showing());
  tap({540, 960});
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Show RewardedVideo DravSeasAds GetMoney",
                                                  "FailedShow Interstitial DravSeasAds Interstitial",
                                                  "Clicked RewardedVideo DravSeasAds GetMoney"}));
  EXPECT_FALSE(ads.RewardedAdsIsReady());

  Frames(61);
  EXPECT_EQ(screen->SecondsLeft(), 0);
  tap(close);
  EXPECT_FALSE(screen->Showing());
  EXPECT_FALSE(engine::PointerHold::held());
  EXPECT_EQ(bridge.recorder().Count(OverseasAdsBridge::kAdsCallbackInterface, "onAdClose"), 1);
  EXPECT_TRUE(ads.RewardedAdsIsReady());  // the next one loaded
  EXPECT_EQ(paid, 1);
  ads.ShowNormalInterstitial();  // the interstitial kept for later shows now
  bridge.Drain();
  EXPECT_TRUE(screen->Showing());
}

// The bridge keeps the callback objects: reports after the provider is gone do nothing.
TEST_F(OverseasTest, ReportsAfterTheProviderIsRemovedDoNothing) {
  bridge.registry().SetStatic(OverseasAdsBridge::kRewardedClass, "fill", JavaValue(false));
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  bool paid = false;
  ads.ShowRewardAds(RewardType::GetMoney, [&] { paid = true; });
  auto rewarded = CallbackOf(OverseasAdsBridge::kRewardedClass);
  bridge.Drain();  // the show failed: the request is still pending
  engine::Object::Destroy(&ads.gameObject());
  Frame();
  analytics.Clear();
  bridge.PostProxyCall(rewarded, "onAdExpose");
  bridge.Drain();
  Frame();
  EXPECT_FALSE(paid);
  EXPECT_TRUE(AdEvents().empty());
  EXPECT_FALSE(OverseasAdsManager::instance);
}

TEST_F(OverseasTest, ThePeriodicTaskRefreshesTheBannerEveryThirtySecondsOfGameTime) {
  OverseasAdsManager& ads = AddProvider();
  bridge.Drain();
  ads.StartRoutine(ads.RunPeriodicTask(ads.bannerObject));
  auto refreshes = [&] { return bridge.recorder().Count(OverseasAdsBridge::kBannerClass, "Refresh"); };
  Frames(299, 0.1f);
  EXPECT_EQ(refreshes(), 0);
  Frames(2, 0.1f);
  EXPECT_EQ(refreshes(), 1);
  EXPECT_EQ(Calls().back(), "TemplateAds.Refresh(activity, null)");
  engine::Time::SetTimeScale(0);
  Frames(400, 0.1f);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(refreshes(), 1) << "game time";
  Frames(300, 0.1f);
  EXPECT_EQ(refreshes(), 2);
}

// The developers' bridge buttons: the bridge's debug screen with the activity (and, without one,
// an error and a null activity the bridge refuses, logged), the interstitial through the facade,
// and the bridge provider's own banner and app-open ad, which do nothing without that provider.
TEST_F(OverseasTest, TheBridgeTestButtonsReachTheBridgeAndItsProviderOnly) {
  engine::LogCapture log;
  auto& buttons = engine::Object::Create("AdsTest").AddComponent<services::AdsTest>();
  buttons.ShowBanner();
  buttons.ShowOpenApp();
  EXPECT_TRUE(Calls().empty()) << "no bridge provider yet";
  buttons.ShoMediation();
  EXPECT_EQ(Calls(), std::vector<std::string>{"OverSeasAdsManager.OpenDebugPlane(activity)"});

  AddProvider();
  bridge.Drain();
  bridge.recorder().Clear();
  buttons.ShowInterstitial();
  buttons.ShowBanner();
  buttons.ShowOpenApp();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"InterstitialAd.showInterstitialAd()",
                                               "TemplateAds.reqTemplateAd(\"3071548\")",
                                               "AppOpenAd.resumeShowAppOpenAd()"}));
  for (const char* line : {"InterstitialAdActivity  ShowInterstitial  SDKSwitcher (DravSeasAds)",
                           "AppOpenAdActivity  ShowBanner", "AppOpenAdActivity  Show Open App",
                           "AppOpenAdActivity  SDKSwitcher (DravSeasAds)"})
    EXPECT_TRUE(log.Contains(line)) << line;

  bridge.registry().SetStatic(platform::java::android::GamePlayer::kClassName, "currentActivity",
                              JavaValue::Null());
  bridge.recorder().Clear();
  log.Clear();
  EXPECT_NO_THROW(buttons.ShoMediation());
  EXPECT_EQ(Calls(), std::vector<std::string>{"OverSeasAdsManager.OpenDebugPlane(null)"});
  EXPECT_TRUE(log.Contains("no activity obtained"));
  EXPECT_TRUE(log.Contains("activity is null"));
}

}  // namespace
}  // namespace services::test
