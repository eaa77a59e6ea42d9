// The mediation provider over the scripted mediation SDK: start-up and consent, unit ids, the
// app-open advertisement, paced interstitials with their start gates and back-off, the forced
// interstitial's countdown, the full-screen pause, rewarded ads paying once, and the banner.
#include <cmath>
#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsDebugReport.h"
#include "services/ads/UIAds.h"
#include "tests/services/ads/MaxTestSupport.h"

namespace services::test {
namespace {

using RewardType = BaseAdsManager::RewardType;

// Start-up here gets no app-open advertisement, because a showing one stops game time and would
// hold every timer these cases measure. A case that needs one sets the fill back through Config,
// as the cold-start test does.
class MAXAdsManagerTest : public MaxTest {
 protected:
  MAXAdsManagerTest() { NoFill(AdFormat::AppOpen); }  // no app-open advertisement over the other cases
};

// Only the stored value 1 counts as acceptance; 0, 2 and even 7 give no consent. The age flag is
// written on acceptance alone, so the other values leave it unset rather than false. No frame runs
// between adding the provider and the checks, so the answer must be passed on while the component
// is being added.
TEST_F(MAXAdsManagerTest, ConsentOnlyWhenAccepted) {
  struct Case {
    int consent;
    bool hasConsent;
    std::optional<bool> ageRestricted;
  };
  const Case cases[] = {
      {0, false, std::nullopt}, {1, true, false}, {2, false, std::nullopt}, {7, false, std::nullopt}};
  // Each case restarts the shared static state and removes its own provider at the end, so the
  // next case does not start with two providers listening to one SDK. The preference has to be
  // written after Restart and before AddProvider, which is when it is read.
  for (const Case& c : cases) {
    Restart();
    engine::Prefs::SetInt("Consent", c.consent);
    auto& ads = AddProvider();
    EXPECT_EQ(MediationSdk::HasUserConsent(), c.hasConsent) << c.consent;
    EXPECT_EQ(MediationSdk::IsAgeRestrictedUser(), c.ageRestricted) << c.consent;
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

TEST_F(MAXAdsManagerTest, StartUpSetsTheUnitsUpInOrderOnceTheSdkHasInitialised) {
  // The capture is made before the provider so that it also holds the lines logged during
  // start-up.
  engine::LogCapture log;
  auto& ads = Ready();
  EXPECT_EQ(BaseAdsManager::INSTANCE.Get(), &ads);
  EXPECT_EQ(ads.GaSdkName(), "applovin");
  std::vector<std::string> names;
  for (const auto& name : MediationSdk::CallNames())
    if (name.rfind("Is", 0) != 0) names.push_back(name);  // readiness questions aside
  const std::vector<std::string> expected{
      "SetHasUserConsent", "SetSdkKey",      "InitializeSdk", "LoadAppOpenAd",
      "LoadInterstitial",  "LoadRewardedAd", "CreateBanner",  "SetBannerBackgroundColor",
      "HideBanner"};
  // Calls after the expected ones are allowed, since only the front of the list is compared. The
  // size has to be asserted first, or the range built from names.begin() could run past the end of
  // a shorter list.
  ASSERT_GE(names.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + expected.size()), expected);
  EXPECT_TRUE(log.Contains("applovin SDK Init Success!"));
  EXPECT_TRUE(log.Contains("InitializeBannerAds Success!"));
  EXPECT_TRUE(ads._startLoopInterstitialAds);
  EXPECT_TRUE(ads.RewardedAdsIsReady());
  // A call that names a unit must name one of the four configured ones; calls without a unit, such
  // as InitializeSdk, are passed over.
  for (const auto& call : MediationSdk::Calls()) {
    if (call.unit.empty()) continue;
    EXPECT_TRUE(call.unit == "o-1" || call.unit == "i-1" || call.unit == "r-1" || call.unit == "b-1")
        << call.name;
  }
  // The rewarded unit id must not appear in any captured log line, even though the SDK calls carry
  // it.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("r-1"), std::string::npos) << line;
}

// The setting drops the rewarded load alone; the interstitial is still loaded once.
TEST_F(MAXAdsManagerTest, NoRewardAdLoadsNoRewardedAdvertisement) {
  Settings(R"("noRewardAd": true)");
  auto& ads = Ready();
  EXPECT_EQ(CallsOf("LoadRewardedAd"), 0);
  EXPECT_FALSE(ads.RewardedAdsIsReady());
  EXPECT_EQ(CallsOf("LoadInterstitial"), 1);
}

// A provider that replaces another in the same run finds the SDK started: it sets its units up
// at once, and the cold start's app-open advertisement is not shown again mid-game.
TEST_F(MAXAdsManagerTest, AnSdkInitialisedAlreadyIsSetUpAtOnceWithoutAColdStartAppOpen) {
  // The SDK must be marked as initialised before the provider exists, so that the provider finds
  // it running and makes no InitializeSdk call of its own.
  MediationSdk::ScriptInitialized();
  auto config = MediationSdk::Config();
  // Undoes the fixture's no-fill for the app-open format. Without an advertisement that really
  // loads, the check that nothing is showing would pass for the wrong reason.
  config.fill[static_cast<std::size_t>(AdFormat::AppOpen)] = 1;
  Config(config);
  auto& ads = Ready();
  EXPECT_EQ(CallsOf("InitializeSdk"), 0);
  for (const char* call : {"LoadAppOpenAd", "LoadInterstitial", "LoadRewardedAd", "CreateBanner"})
    EXPECT_EQ(CallsOf(call), 1) << call;
  EXPECT_FALSE(MediationSdk::Showing()) << "the app-open advertisement that loaded";
  EXPECT_TRUE(ads.appopened);
  int paid = 0;
  // A full rewarded round shows that the event handlers and the full-screen pause were set up on
  // this path too: the game stops at time scale 0 and the callback pays once.
  ads.ShowRewardAds(BaseAdsManager::RewardType::GetMoney, [&] { ++paid; });
  Frames(2);
  ASSERT_TRUE(MediationSdk::Showing());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  WatchToTheEnd();
  EXPECT_EQ(paid, 1);
}

// Adding the component to an inactive object puts off its creation step, which leaves room to set
// a field first. Switching the object on then fills the three ids that are still empty and keeps
// "mine".
TEST_F(MAXAdsManagerTest, UnitIdsSetOnTheComponentStayAndEmptyOnesTakeTheSettings) {
  engine::Object& holder = engine::Object::Create("SDKSwitcher");
  holder.SetActive(false);
  auto& ads = holder.AddComponent<MAXAdsManager>();  // its creation waits for the object
  ads.interstitialAdsAppId = "mine";
  holder.SetActive(true);
  EXPECT_EQ(ads.interstitialAdsAppId, "mine");
  EXPECT_EQ(ads.rewardedAppId, "r-1");
  EXPECT_EQ(ads.bannerAppid, "b-1");
  EXPECT_EQ(ads.openScreenAppId, "o-1");
}

TEST_F(MAXAdsManagerTest, ThePacedInterstitialWaitsForMoreThanTheCoolDown) {
  Settings(R"("interstitialAdsCd": 30)");
  auto& ads = Ready();
  EXPECT_EQ(ads.LoopInterstitialCD, 30);
  // The comparison is strict: at 30 the call is refused and the timer keeps its 30, at 30.01 the
  // advertisement is requested and the timer is 0 as soon as the call returns. A refused call must
  // not touch the timer, or asking often would put the advertisement off for ever.
  ads._loopInterstitialTimer = 30;  // exactly the cool-down is not enough
  ads.ShowNormalInterstitial();
  EXPECT_EQ(CallsOf("ShowInterstitial"), 0);
  EXPECT_EQ(ads._loopInterstitialTimer, 30);
  ads._loopInterstitialTimer = 30.01f;
  ads.ShowNormalInterstitial();
  EXPECT_EQ(CallsOf("ShowInterstitial"), 1);
  EXPECT_EQ(ads._loopInterstitialTimer, 0);
}

TEST_F(MAXAdsManagerTest, TheCoolDownTimerCountsGameTimeAndStandsStillWhileAnAdvertisementShows) {
  auto& ads = Ready();
  const float before = ads._loopInterstitialTimer;
  // A default frame is 1/60 s, so 60 of them add one second to the timer.
  Frames(60);
  EXPECT_NEAR(ads._loopInterstitialTimer, before + 1, 1e-3);
  ads.ShowInterstitialDirectly();
  Frames(2);
  ASSERT_TRUE(MediationSdk::Showing());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The value is taken once the advertisement is up and compared exactly after another 60 frames,
  // since a time scale of 0 adds nothing at all.
  const float held = ads._loopInterstitialTimer;
  Frames(60);
  EXPECT_EQ(ads._loopInterstitialTimer, held);
}

// The gate number is a level in the level model and minutes of game time in the time model: gate 3
// opens at 3 * 60 = 180 s. Level 99 with 179.9 s stays closed, which shows that the time model
// ignores the level. Reaching the number is enough in both. Without "preinstalled" the gate is
// open whatever its number, here 99 at level 0.
TEST_F(MAXAdsManagerTest, StartGates) {
  struct Case {
    const char* what;
    std::string settings;
    int level;
    float gameTime;
    int gate;
    bool open;
  };
  const Case cases[] = {
      {"not pre-installed: always open", "", 0, 0, 99, true},
      {"level model, below", R"("preinstalled": true)", 4, 0, 5, false},
      {"level model, at", R"("preinstalled": true)", 5, 0, 5, true},
      {"time model, below", R"("preinstalled": true, "adsStartModel": true)", 99, 179.9f, 3, false},
      {"time model, at 180 s", R"("preinstalled": true, "adsStartModel": true)", 0, 180, 3, true},
  };
  for (const Case& c : cases) {
    Restart();
    Settings(c.settings);
    auto& ads = AddProvider();
    ads.CurLevel = c.level;
    ads.GameTime = c.gameTime;
    EXPECT_EQ(ads.GateOpen(c.gate), c.open) << c.what;
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

// Level 4 lies between the two candidate gates, 1 in INTER_START and 5 in the settings, so a
// refusal can only come from the settings. The timer at 100 keeps the cool-down from being the
// reason, and because the refused call leaves it alone, the second call at level 5 goes through.
TEST_F(MAXAdsManagerTest, TheInterstitialGateReadsTheSettingsNotTheRemoteStartLevel) {
  Settings(R"("preinstalled": true, "interstitialAdsStartLevel": 5)");
  auto& ads = Ready();
  BaseAdsManager::INTER_START = 1;  // what a remote update would change
  ads.CurLevel = 4;
  ads._loopInterstitialTimer = 100;
  ads.ShowNormalInterstitial();
  EXPECT_EQ(CallsOf("ShowInterstitial"), 0);
  ads.SetCurrentLevel(5);
  ads.ShowNormalInterstitial();
  EXPECT_EQ(CallsOf("ShowInterstitial"), 1);
}

// Below interstitialAdsSecondLevel the freshman value of 90 applies; at level 15 itself the normal
// 30 does. The frame after each level change lets the provider take the new cool-down into
// LoopInterstitialCD.
TEST_F(MAXAdsManagerTest, NewPlayersHaveTheirOwnCoolDownUntilTheSecondLevel) {
  Settings(R"("preinstalledSp": true, "interstitialAdsSecondLevel": 15, "interstitialAdsCd": 30,
              "freshmanInterAdsCd": 90)");
  auto& ads = Ready();
  ads.SetCurrentLevel(10);
  Frames(1);
  EXPECT_EQ(ads.CurrentInterstitialCd(), 90);
  EXPECT_EQ(ads.LoopInterstitialCD, 90);
  // A second of waiting takes the timer to about 1, so that the value of 1/60 after the level
  // change proves a restart and not a timer that never ran.
  Frames(60);
  EXPECT_GT(ads._loopInterstitialTimer, 0.9f);
  ads.SetCurrentLevel(15);
  Frames(1);
  EXPECT_EQ(ads.LoopInterstitialCD, 30);
  EXPECT_NEAR(ads._loopInterstitialTimer, 1.0f / 60, 1e-4);  // restarted at the change
}

// The game-time seconds from each interstitial load failure to the next load.
class BackOffTest : public MAXAdsManagerTest {
 protected:
  // Interstitial loads fail, and with no load time the failure comes almost at once, so the
  // measured gaps are the provider's waiting time and not the SDK's.
  BackOffTest() {
    NoFill(AdFormat::Interstitial);
    auto config = MediationSdk::Config();
    config.loadSeconds = 0;
    Config(config);
  }
  // Steps the game a frame at a time and notes, whenever the count of LoadInterstitial calls
  // grows, how long ago the last failure was. The loads made before any failure are skipped
  // through the -1 mark. The loop gives up after 60 * 300 frames, or 300 s, which leaves room for
  // the longest sequence asked for: 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s. Callers must assert the
  // size, as fewer gaps may come back.
  std::vector<float> Gaps(std::size_t count) {
    std::vector<float> gaps;
    float lastFailure = -1;
    engine::Connection failures = MediationSdk::Interstitial().loadFailed.Add(
        [&](auto&, auto&) { lastFailure = engine::Time::time(); });
    int loads = CallsOf("LoadInterstitial");
    for (int frame = 0; frame < 60 * 300 && gaps.size() < count; ++frame) {
      Frame();
      const int now = CallsOf("LoadInterstitial");
      if (now > loads && lastFailure >= 0) gaps.push_back(engine::Time::time() - lastFailure);
      loads = now;
    }
    return gaps;
  }
};

TEST_F(BackOffTest, FailedLoadsRetryAfterTwoToSixtyFourSeconds) {
  // Rewarded ads are switched off because a rewarded load that fills would set the shared retry
  // count back to 0 in the middle of the sequence.
  Settings(R"("noRewardAd": true)");
  auto& ads = AddProvider();
  const std::vector<float> gaps = Gaps(7);
  const float expected[] = {2, 4, 8, 16, 32, 64, 64};
  ASSERT_EQ(gaps.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05f) << "failure " << i + 1;
  // The count goes on past the cap: the sixth and seventh failures both wait 64 s, yet the attempt
  // number is 7.
  EXPECT_EQ(ads.retryAttempt, 7);
}

// Interstitial and rewarded loads share one retry count. The first failure makes it 1 and waits 2
// s; the rewarded fill puts it back to 0; the second failure makes it 1 again and waits 2 s; the
// third makes it 2 and waits 4 s. That is why three failures end with a count of 2.
TEST_F(BackOffTest, ARewardedLoadThatFillsStartsTheSequenceAgain) {
  auto& ads = AddProvider();
  // The first interstitial failure comes before the rewarded ad has loaded; the second after it.
  const std::vector<float> gaps = Gaps(3);
  ASSERT_EQ(gaps.size(), 3u);
  EXPECT_NEAR(gaps[0], 2, 0.05f);
  EXPECT_NEAR(gaps[1], 2, 0.05f);
  EXPECT_NEAR(gaps[2], 4, 0.05f);
  EXPECT_EQ(ads.retryAttempt, 2);
  EXPECT_EQ(MAXAdsManager::RetryDelay(1), 2);
  EXPECT_EQ(MAXAdsManager::RetryDelay(9), 64);
}

// The provider keeps one of each full-screen format loading: the next loads when one closes, and
// at once (without counting as a failed load) when one fails to show.
TEST_F(MAXAdsManagerTest, AnAdvertisementThatClosesOrFailsToShowLoadsTheNext) {
  struct Case {
    const char* what;
    AdFormat format;
    const char* load;
    bool failsToShow;
  };
  const Case cases[] = {
      {"interstitial closed", AdFormat::Interstitial, "LoadInterstitial", false},
      {"interstitial not shown", AdFormat::Interstitial, "LoadInterstitial", true},
      {"rewarded closed", AdFormat::Rewarded, "LoadRewardedAd", false},
      {"rewarded not shown", AdFormat::Rewarded, "LoadRewardedAd", true},
  };
  for (const Case& c : cases) {
    Restart();
    auto& ads = Ready();
    // The failure has to be scripted before the show request, which is what uses it up.
    if (c.failsToShow) MediationSdk::ScriptShowFailure(c.format, ErrorCode::Unspecified);
    const int loads = CallsOf(c.load);
    if (c.format == AdFormat::Interstitial)
      ads.ShowInterstitial();
    else
      ads.ShowRewardAds(RewardType::GetMoney, [] {});
    Frames(2);
    if (c.failsToShow) {
      EXPECT_EQ(CallsOf(c.load), loads + 1) << c.what;
      EXPECT_EQ(analytics.Events("ad").back().Text("action"), "FailedShow") << c.what;
    } else {
      ASSERT_TRUE(MediationSdk::Showing()) << c.what;
      // While the advertisement is on screen the load count must not move; the extra load belongs
      // to its closing.
      EXPECT_EQ(CallsOf(c.load), loads) << c.what << ": none while it shows";
      WatchToTheEnd();
      EXPECT_EQ(CallsOf(c.load), loads + 1) << c.what;
    }
    // A failed show must leave the back-off count at 0, or the next real load failure would wait
    // longer than 2 s.
    EXPECT_EQ(ads.retryAttempt, 0) << c.what;
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

// Reward reports in every order the SDK may use: the game's callback runs once, at the first
// drain after the reward event, never inside it.
TEST_F(MAXAdsManagerTest, ARewardedAdvertisementPaysOnceInEitherEventOrder) {
  struct Case {
    const char* what;
    MediationSdk::RewardOrder order;
    bool twice;
  };
  using O = MediationSdk::RewardOrder;
  const Case cases[] = {{"reward first", O::RewardThenHidden, false},
                        {"hidden first", O::HiddenThenReward, false},
                        {"two reward events", O::RewardThenHidden, true},
                        {"two reward events after hidden", O::HiddenThenReward, true}};
  for (const Case& c : cases) {
    Restart();
    MediationSdk::SetRewardOrder(c.order);
    MediationSdk::SetDuplicateReward(c.twice);
    auto& ads = Ready();
    int paid = 0;
    bool paidInsideTheEvent = false;
    // Looks at the payment count at the moment of each reward event and remembers any payment seen
    // there. With two reward events, a payment made between them would be caught as well.
    engine::Connection watch = MediationSdk::Rewarded().receivedReward.Add(
        [&](auto&, auto&, auto&) { paidInsideTheEvent |= paid > 0; });
    ads.ShowRewardAds(RewardType::GetMoney, [&] { ++paid; });
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0) << c.what;
    MediationSdk::FinishCountdown();
    MediationSdk::Close();
    // Finishing and closing only queue the SDK's events, so nothing is paid until a frame has run.
    EXPECT_EQ(paid, 0) << c.what;
    Frames(1);  // the events arrive, then the facade's drain pays
    EXPECT_EQ(paid, 1) << c.what;
    EXPECT_FALSE(paidInsideTheEvent) << c.what;
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::Null) << c.what;
    EXPECT_EQ(engine::Time::timeScale(), 1) << c.what;
    // More than a second of further frames gives a late or repeated event the time to pay again,
    // which it must not.
    Frames(70);
    EXPECT_EQ(paid, 1) << c.what;
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

TEST_F(MAXAdsManagerTest, RewardedAnalyticsCarryThePlacementAndAClosedEarlyAdPaysNothing) {
  for (RewardType type : {RewardType::GetMoney, RewardType::Test}) {
    const std::string placement(BaseAdsManager::RewardTypeName(type));
    Restart();
    auto& ads = Ready();
    int paid = 0;
    // Dropping what start-up reported leaves exactly the events of this advertisement to count,
    // Show and Clicked.
    analytics.Clear();
    ads.ShowRewardAds(type, [&] { ++paid; });
    Frames(2);
    MediationSdk::Click();
    Frames(2);
    MediationSdk::Close();  // before the countdown ends
    Frames(3);
    EXPECT_EQ(paid, 0) << placement;
    auto events = analytics.Events("ad");
    ASSERT_EQ(events.size(), 2u) << placement;
    EXPECT_EQ(events[0].Text("action"), "Show");
    EXPECT_EQ(events[0].Text("adType"), "RewardedVideo");
    EXPECT_EQ(events[0].Text("adSdkName"), "applovin");
    EXPECT_EQ(events[0].Text("placement"), placement);
    EXPECT_EQ(events[1].Text("action"), "Clicked");
    EXPECT_EQ(events[1].Text("placement"), placement);
    // Closing early neither pays nor clears the request, so the type stays set until a reward or
    // another request replaces it.
    EXPECT_EQ(BaseAdsManager::rewardType, type) << "still pending";
    EXPECT_EQ(CallsOf("LoadRewardedAd"), 2) << "the next one loads after hidden";
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

// With no rewarded ad loaded the SDK's show call is not even made. The 120 frames are two seconds
// in which a stray callback would have run.
TEST_F(MAXAdsManagerTest, NothingReadyShowsNothingAndTheCallbackNeverRuns) {
  NoFill(AdFormat::Rewarded);
  auto& ads = Ready();
  int paid = 0;
  ads.ShowRewardAds(RewardType::GetMoney, [&] { ++paid; });
  Frames(120);
  EXPECT_EQ(CallsOf("ShowRewardedAd"), 0);
  EXPECT_EQ(paid, 0);
}

// The reward type Null stands for a reward nobody asked for. The timer drops from 20 to about 1/60
// after one frame, while the callback queue stays empty.
TEST_F(MAXAdsManagerTest, ARewardWithNoRequestPaysNothingButRestartsTheCoolDown) {
  auto& ads = Ready();
  ads._loopInterstitialTimer = 20;
  ads.ProcessGetReward(RewardType::Null);
  Frame();
  EXPECT_EQ(ThreadedCallback::PendingCount(), 0u);
  EXPECT_LT(ads._loopInterstitialTimer, 0.1f);
}

// Every full-screen advertisement the provider shows restarts the interstitial cool-down.
TEST_F(MAXAdsManagerTest, EveryFullScreenAdvertisementRestartsTheInterstitialCoolDown) {
  struct Case {
    const char* what;
    const char* settings;
    std::function<void(MAXAdsManager&)> show;
  };
  const Case cases[] = {
      {"an app-open advertisement on a return to the application", "",
       [this](MAXAdsManager&) {
         // The advertisement belongs to the return, so both calls are needed: leaving with true,
         // then coming back with false.
         engine.SendApplicationPause(true);
         engine.SendApplicationPause(false);
       }},
      {"the forced interstitial", R"("forceAdsCd": 2)",
       [this](MAXAdsManager& ads) {
         ads.ShowForceInterstitial();
         // The forced interstitial needs its 2 s period, about 120 frames, to run out first. The
         // limit of 200 frames ends the loop if it never fires.
         for (int i = 0; i < 200 && CallsOf("ShowInterstitial") == 0; ++i) Frame();
       }},
      {"a paced interstitial", "", [](MAXAdsManager& ads) { ads.ShowNormalInterstitial(); }},
      {"a direct interstitial", "", [](MAXAdsManager& ads) { ads.ShowInterstitialDirectly(); }},
  };
  for (const Case& c : cases) {
    Restart();
    auto config = MediationSdk::Config();
    config.fill = {1, 1, 1, 1};
    Config(config);
    Settings(c.settings);
    auto& ads = AddProvider();
    ads.NotShowOpenAd();  // no cold-start app-open advertisement
    Frames(70);
    // The timer starts far from 0, so a value below 0.5 two frames after the show can only come
    // from a restart.
    ads._loopInterstitialTimer = 100;
    c.show(ads);
    Frames(2);
    ASSERT_TRUE(MediationSdk::Showing()) << c.what;
    EXPECT_LT(ads._loopInterstitialTimer, 0.5f) << c.what;
    WatchToTheEnd();
    // The forced count is stopped for every case, though only one starts it, so that it cannot run
    // on into the next.
    ads.StopForceInterstitial();
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

// The scale to restore is the one in force when the advertisement opens, not one remembered from
// the first frame. In the second case 1 was seen first and 0.5 must come back; in the third a
// remembered 0 would leave the game frozen after the advertisement.
TEST_F(MAXAdsManagerTest, TheTimeScaleAfterAnAdvertisementIsTheOneBeforeIt) {
  struct Case {
    const char* what;
    float atFirstFrame, beforeAd;
  };
  const Case cases[] = {{"the first frame's scale", 1, 1},
                        {"changed since the first frame", 1, 0.5f},
                        {"a first frame held at 0 is not restored", 0, 1}};
  for (const Case& c : cases) {
    Restart();
    engine::Time::SetTimeScale(c.atFirstFrame);
    auto& ads = AddProvider();
    Frames(2);
    engine::Time::SetTimeScale(1);
    Frames(70);
    engine::Time::SetTimeScale(c.beforeAd);
    ads.ShowInterstitialDirectly();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0) << c.what;
    // The sound is held and given back together with the time scale.
    EXPECT_TRUE(engine::AudioListener::pause()) << c.what;
    WatchToTheEnd();
    EXPECT_EQ(engine::Time::timeScale(), c.beforeAd) << c.what;
    EXPECT_FALSE(engine::AudioListener::pause()) << c.what;
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

// The hidden event normally ends the pause, but a destroyed provider no longer hears it.
// Destruction therefore has to restore the time scale itself, before the advertisement is closed.
TEST_F(MAXAdsManagerTest, AProviderRemovedWhileItsAdvertisementShowsGivesTheGameBack) {
  auto& ads = Ready();
  ads.ShowInterstitialDirectly();
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  engine::Object::DestroyImmediate(&ads.gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  WatchToTheEnd();  // its hidden event reaches no handler
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MAXAdsManagerTest, TheInterstitialClosingRaisesTheFacadesEvent) {
  auto& ads = Ready();
  int closed = 0;
  ads.onCloseInterstitial.AddListener([&] { ++closed; });
  ads.ShowInterstitialDirectly();
  Frames(2);
  WatchToTheEnd();
  EXPECT_EQ(closed, 1);
}

// The countdown display as the scene builds it: holder / display / {fill image, box / {label, seconds}}.
struct CountDownWidget {
  explicit CountDownWidget(BaseAdsManager& ads) {
    engine::Object& root = engine::Object::CreateUI("UIAds", nullptr);
    ui = &root.AddComponent<UIAds>();
    engine::Object& holder = engine::Object::CreateUI("CountDown", &root);
    display = &engine::Object::CreateUI("Display", &holder);
    fill = &engine::Object::CreateUI("Fill", display).AddComponent<engine::Image>();
    engine::Object& box = engine::Object::CreateUI("Box", display);
    engine::Object::CreateUI("Label", &box);
    seconds = &engine::Object::CreateUI("Seconds", &box).AddComponent<engine::Text>();
    display->SetActive(false);
    ui->countDown = &holder;
    ads.uiAds = ui;
  }
  UIAds* ui;
  engine::Object* display;
  engine::Image* fill;
  engine::Text* seconds;
};

// Counts what the provider reports to the debug panel and keeps the last forced-interstitial time,
// without needing the real panel's layout.
class RecordingPanel : public engine::Component, public AdsDebugReport::Panel {
 public:
  void setInterTime() override { ++interstitials; }
  void SetBannerTime() override { ++banners; }
  void UpdateForceTimeInterval(float seconds) override { lastForce = seconds; }
  int interstitials = 0, banners = 0;
  float lastForce = 0;
};

// The period is 10 s and the display covers its last five. After 303 frames (5.05 s) 4.95 s
// remain, shown rounded up as 5; after 423 frames (7.05 s) 2.95 s remain, shown as 3, with the
// fill at the elapsed share, 2.05 / 5 = 0.41. The show comes 0.1 s before the end: 593 frames are
// 9.88 s and too early, 595 are 9.92 s and enough.
TEST_F(MAXAdsManagerTest, TheForcedInterstitialCountsDownItsLastFiveSecondsAndFiresAgainEachPeriod) {
  Settings(R"("forceAdsCd": 10)");
  auto& ads = Ready();
  CountDownWidget widget(ads);
  auto& panel = engine::Object::Create("Debug").AddComponent<RecordingPanel>();
  AdsDebugReport::SetPanel(&panel);
  ads.ShowForceInterstitial();
  EXPECT_TRUE(ads.crunning);
  EXPECT_TRUE(ads.resetforce);
  ads.ShowForceInterstitial();  // already counting: nothing new
  Frames(60 * 5 - 10);
  EXPECT_FALSE(widget.display->activeSelf());
  Frames(13);  // 5.05 s
  EXPECT_TRUE(widget.display->activeSelf());
  EXPECT_EQ(widget.seconds->text, "5");
  Frames(60 * 2);
  EXPECT_EQ(widget.seconds->text, "3");
  EXPECT_NEAR(widget.fill->fillAmount(), 0.4f, 0.02f);
  EXPECT_NEAR(panel.lastForce, 7.05f, 0.05f);
  EXPECT_EQ(CallsOf("ShowInterstitial"), 0);
  Frames(60 * 2 + 50);  // 9.88 s
  EXPECT_EQ(CallsOf("ShowInterstitial"), 0);
  Frames(2);  // past 9.9 s
  EXPECT_EQ(CallsOf("ShowInterstitial"), 1);
  EXPECT_FALSE(widget.display->activeSelf());
  EXPECT_TRUE(ads.crunning);  // the next period counts
  WatchToTheEnd();
  Frames(60 * 10);
  EXPECT_EQ(CallsOf("ShowInterstitial"), 2);
  // The panel registration is static and outlives the test, so it is cleared here. The type is
  // spelled out because nullptr alone does not tell the template which panel class is meant.
  AdsDebugReport::SetPanel<RecordingPanel>(nullptr);
}

TEST_F(MAXAdsManagerTest, TheForcedInterstitialStandsStillWhileAnAdvertisementShows) {
  Settings(R"("forceAdsCd": 10)");
  auto& ads = Ready();
  ads.ShowForceInterstitial();
  ads.ShowInterstitialDirectly();
  Frames(2);
  // Twenty seconds under the direct advertisement are two whole forced periods, and none of it may
  // count. Once it closes, ten seconds of game time bring the forced one.
  Frames(60 * 20);
  EXPECT_EQ(CallsOf("ShowInterstitial"), 1);  // only the direct one
  WatchToTheEnd();
  Frames(60 * 10);
  EXPECT_EQ(CallsOf("ShowInterstitial"), 2);
}

// The forced show comes slightly before its period ends, so periods of 0.1 and 0.05 s are due
// again as soon as they start. Each new period must wait for a frame; starting the next show
// straight from the last would never return.
TEST_F(MAXAdsManagerTest, AVeryShortForcedPeriodAndAMissingCountdownCannotRecurse) {
  for (const char* period : {R"("forceAdsCd": 0.1)", R"("forceAdsCd": 0.05)", R"("forceAdsCd": 0)"}) {
    Restart();
    NoFill(AdFormat::Interstitial);  // nothing shows, so nothing stops the time
    Settings(period);
    auto& ads = Ready();
    ads.ShowForceInterstitial();  // no countdown widget in this scene
    Frames(30);
    const bool fires = std::string(period) != R"("forceAdsCd": 0)";  // a period of 0 never counts
    EXPECT_EQ(CallsOf("ShowInterstitial") > 0, fires) << period;
    EXPECT_LE(CallsOf("ShowInterstitial"), 30) << period;  // at most one a frame
    ads.StopForceInterstitial();
    EXPECT_FALSE(ads.crunning || ads.resetforce) << period;
    // Stopping has to end the count itself and not just clear the two flags, so the number of show
    // calls must stay put for another 30 frames.
    const int shown = CallsOf("ShowInterstitial");
    Frames(30);
    EXPECT_EQ(CallsOf("ShowInterstitial"), shown) << period;
    engine::Object::DestroyImmediate(&ads.gameObject());
  }
}

// The display has neither a fill image nor a text box. With a period of 6 s the last five seconds
// begin at 1 s, so at 3 s the display is on, and by 6 s the interstitial has fired and the display
// is off again.
TEST_F(MAXAdsManagerTest, ACountdownDisplayWithoutItsChildrenIsSkipped) {
  Settings(R"("forceAdsCd": 6)");
  auto& ads = Ready();
  engine::Object& root = engine::Object::CreateUI("UIAds", nullptr);
  auto& ui = root.AddComponent<UIAds>();
  engine::Object& holder = engine::Object::CreateUI("CountDown", &root);
  engine::Object& display = engine::Object::CreateUI("Display", &holder);
  ui.countDown = &holder;
  ads.uiAds = &ui;
  ads.ShowForceInterstitial();
  Frames(60 * 3);
  EXPECT_TRUE(display.activeSelf());
  Frames(60 * 3);
  EXPECT_EQ(CallsOf("ShowInterstitial"), 1);
  EXPECT_FALSE(display.activeSelf());
}

// The request comes 7 s into a 10 s period. Had the count gone on, the forced interstitial would
// fire about 3 s after the rewarded ad; instead 7 more seconds pass quietly and it fires within
// the 3 after those. The countdown is hidden inside the request call, before any frame runs.
TEST_F(MAXAdsManagerTest, ARewardedRequestRestartsTheForcedPeriod) {
  Settings(R"("forceAdsCd": 10)");
  auto& ads = Ready();
  CountDownWidget widget(ads);
  ads.ShowForceInterstitial();
  Frames(60 * 7);
  EXPECT_TRUE(widget.display->activeSelf());
  ads.ShowRewardAds(RewardType::GetMoney, [] {});
  EXPECT_FALSE(widget.display->activeSelf());
  EXPECT_TRUE(ads.crunning && ads.resetforce);
  WatchToTheEnd();
  Frames(60 * 7);
  EXPECT_EQ(CallsOf("ShowInterstitial"), 0);  // counted again from 0
  Frames(60 * 3);
  EXPECT_EQ(CallsOf("ShowInterstitial"), 1);
}

TEST_F(MAXAdsManagerTest, TheDebugPanelHearsOfAnInterstitialOnlyWhenOneWasThereToShow) {
  NoFill(AdFormat::Interstitial);
  auto& ads = Ready();
  auto& panel = engine::Object::Create("Debug").AddComponent<RecordingPanel>();
  AdsDebugReport::SetPanel(&panel);
  // Well past the cool-down, so the request gets through to the point where it finds nothing
  // loaded.
  ads._loopInterstitialTimer = 100;
  ads.ShowNormalInterstitial();
  EXPECT_EQ(panel.interstitials, 0);
  EXPECT_EQ(ads._loopInterstitialTimer, 0);  // the cool-down restarted all the same

  // Lets the next load fill and asks for it by hand, which saves waiting for the back-off. The 65
  // frames give the load a little over a second to arrive.
  MediationSdk::ScriptLoad(AdFormat::Interstitial, {true});
  ads.LoadInterstitial();
  Frames(65);
  ads.ShowInterstitialDirectly();
  EXPECT_EQ(panel.interstitials, 1);
  AdsDebugReport::SetPanel<RecordingPanel>(nullptr);
}

// The cold start uses up its single attempt: canOpenAd goes false and appopened true. The
// advertisement loaded after the first one closes stays unused until the application is left and
// entered again.
TEST_F(MAXAdsManagerTest, TheAppOpenAdvertisementShowsAtAColdStartOnlyOnce) {
  auto config = MediationSdk::Config();
  config.fill = {1, 1, 1, 1};
  Config(config);
  auto& ads = Ready();
  ASSERT_TRUE(MediationSdk::Showing());
  EXPECT_EQ(MediationSdk::Showing()->format, AdFormat::AppOpen);
  EXPECT_FALSE(ads.canOpenAd);
  EXPECT_TRUE(ads.appopened);
  WatchToTheEnd();
  Frames(70);  // the next one has loaded but waits for a return to the application
  EXPECT_FALSE(MediationSdk::Showing());
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  ASSERT_TRUE(MediationSdk::Showing());
  // Leaving the application saves the game time. No frame has run since, so the stored value still
  // equals the live one exactly.
  EXPECT_EQ(engine::Prefs::GetFloat("GameTime"), ads.GameTime);
}

TEST_F(MAXAdsManagerTest, AppOpenIsSuppressedByTheLoaderAndInSpecialPreinstalledMode) {
  auto config = MediationSdk::Config();
  config.fill = {1, 1, 1, 1};
  Config(config);
  auto& ads = AddProvider();
  // Called before the first frame, while the SDK is still starting, so the attempt is already
  // settled when the app-open advertisement finishes loading.
  ads.NotShowOpenAd();
  Frames(70);
  EXPECT_FALSE(MediationSdk::Showing());

  Restart();
  Config(config);
  // A gate of 15 against level 0 blocks the cold-start show. The attempt stays open in that case,
  // unlike after NotShowOpenAd, but a return to the application shows nothing either.
  Settings(R"("preinstalledSp": true, "preinstalled": true, "appOpenAdsStartLevel": 15)");
  auto& sp = Ready();
  EXPECT_FALSE(MediationSdk::Showing());  // the gate is closed at level 0
  EXPECT_TRUE(sp.canOpenAd);              // and the attempt is not settled
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  EXPECT_FALSE(MediationSdk::Showing());

  // With every gate open, a return to the application shows one, except in the special mode.
  for (const char* mode : {R"("preinstalledSp": false)", R"("preinstalledSp": true)"}) {
    Restart();
    Config(config);
    Settings(mode);
    auto& returning = AddProvider();
    returning.NotShowOpenAd();  // the loader settled the cold start's attempt
    Frames(70);
    ASSERT_FALSE(MediationSdk::Showing()) << mode;
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    // The expected result is read from the setting text itself: an advertisement must show exactly
    // when the text holds no "true".
    EXPECT_EQ(MediationSdk::Showing().has_value(), std::string(mode).find("true") == std::string::npos)
        << mode;
    engine::Object::DestroyImmediate(&returning.gameObject());
  }
}

// The isOpened mark decides what a plain ShowBanner does: it is ignored while the mark is set. A
// call before the SDK is ready must therefore leave the mark clear, or the scene load later on
// would not show the banner.
TEST_F(MAXAdsManagerTest, TheBannerIsMadeHiddenAndShowsAtTheNextSceneLoadWithAnOpenGate) {
  auto& ads = AddProvider();
  ads.ShowBanner();  // before the SDK is up: nothing, and no opened mark
  EXPECT_FALSE(ads.isOpened);
  Frames(70);
  auto banner = MediationSdk::BannerStateOf("b-1");
  EXPECT_TRUE(banner.created && banner.loaded);
  EXPECT_FALSE(banner.shown);
  EXPECT_EQ(banner.position, platform::mediation::BannerPosition::BottomCenter);
  EXPECT_EQ(banner.background, engine::Color::Black());

  // An empty scene is enough, as only the load event matters. The provider has to outlive the
  // load, since it is used again right after.
  engine::SceneManager::Register(5, "Next", [](engine::Scene&) {});
  engine::SceneManager::LoadScene(5);
  EXPECT_TRUE(ads.isOpened);
  EXPECT_TRUE(MediationSdk::BannerStateOf("b-1").shown);

  ads.HideBanner(true);  // the player's button: the opened mark stays
  EXPECT_FALSE(MediationSdk::BannerStateOf("b-1").shown);
  // The mark is still set after the inside hide, so this plain call changes nothing and the
  // player's choice holds. Passing true gets past the mark, and a plain HideBanner clears it so
  // that plain calls work again.
  ads.ShowBanner();
  EXPECT_FALSE(MediationSdk::BannerStateOf("b-1").shown);
  ads.ShowBanner(true);  // the button's timed reopen
  EXPECT_TRUE(MediationSdk::BannerStateOf("b-1").shown);
  ads.HideBanner();
  EXPECT_FALSE(ads.isOpened);
  ads.ShowBanner();
  EXPECT_TRUE(MediationSdk::BannerStateOf("b-1").shown);
}

TEST_F(MAXAdsManagerTest, BannerPlacesGatesAndTheHideButton) {
  Settings(R"("topBanner": true, "preinstalled": true, "preinstalledSp": true, "bannerAdsStartLevel": 6)");
  // Screen is static as well, so it is turned back to portrait straight after start-up. The banner
  // keeps the width of 640 it was given when it was created in landscape.
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  auto& ads = Ready();
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  auto banner = MediationSdk::BannerStateOf("b-1");
  EXPECT_EQ(banner.position, platform::mediation::BannerPosition::TopCenter);
  EXPECT_EQ(banner.width, 640);
  EXPECT_EQ(banner.background, engine::Color::Clear());

  engine::Object& root = engine::Object::CreateUI("UIAds", nullptr);
  auto& ui = root.AddComponent<UIAds>();
  engine::Object& button = engine::Object::CreateUI("Hide", &root);
  ui.bannerHideBtn = &button.AddComponent<engine::Button>();
  button.SetActive(false);
  ads.uiAds = &ui;

  // Level 5 is one below the banner gate: no banner and no opened mark, so the same call at level
  // 6 is not taken for a repeat. The hide button follows the banner, on with the show and off with
  // the inside hide.
  ads.SetCurrentLevel(5);
  ads.ShowBanner();
  EXPECT_FALSE(MediationSdk::BannerStateOf("b-1").shown);
  EXPECT_FALSE(ads.isOpened);
  ads.SetCurrentLevel(6);
  ads.ShowBanner();
  EXPECT_TRUE(MediationSdk::BannerStateOf("b-1").shown);
  EXPECT_TRUE(button.activeSelf());
  ads.HideBanner(true);
  EXPECT_FALSE(button.activeSelf());
}

// The advertisement is already on screen when its provider goes. Its reward and hidden events
// still arrive in the frames that follow, and they must reach neither the destroyed object nor the
// game's callback.
TEST_F(MAXAdsManagerTest, ADestroyedProviderHearsNoMoreSdkEvents) {
  auto& ads = Ready();
  int paid = 0;
  ads.ShowRewardAds(RewardType::GetMoney, [&] { ++paid; });
  Frames(2);
  engine::Object::DestroyImmediate(&ads.gameObject());
  MediationSdk::FinishCountdown();
  MediationSdk::Close();
  Frames(70);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(BaseAdsManager::INSTANCE);
}

}  // namespace
}  // namespace services::test
