// The mediation SDK stand-in: events on a later frame, the simulated network's fill, failures and
// timings, the full-screen overlay (countdown, reward, close, the pointer it holds) and banners.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/Paths.h"
#include "platform/mediation/MediationSdk.h"
#include "tests/engine/storage/TempDir.h"

namespace platform::mediation {
namespace {

using Outcome = MediationSdk::LoadOutcome;

// The SDK's state is static and is reset on both sides of each test. The data path moves to a
// temporary directory first, since InitializeSdk reads its mediation.json from there. The
// destructor body runs before the members go, so the engine and the directory still exist during
// the last reset.
class MediationSdkTest : public ::testing::Test {
 protected:
  MediationSdkTest() {
    engine::Paths::SetPersistentDataPath(data.path());
    MediationSdk::Reset();
  }
  ~MediationSdkTest() override {
    MediationSdk::Reset();
    engine::Paths::SetPersistentDataPath(engine::Paths::DefaultDataDir());
  }

  // Sixty steps make one second of engine time, so the frame counts in these tests stand for
  // durations without any real waiting.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  // Starts the SDK with these timings and steps until it reports initialised.
  void Start(MediationConfig config = {}) {
    MediationSdk::SetConfig(config);
    MediationSdk::InitializeSdk();
    // Bounded at 600 frames, or ten seconds, so an SDK that never starts fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 600 && !MediationSdk::IsInitialized(); ++i) Frames(1);
    ASSERT_TRUE(MediationSdk::IsInitialized());
    Frames(2);
  }
  // Journals every interstitial and rewarded event by name.
  void Listen() {
    for (auto [format, events] : {std::pair{"inter", &MediationSdk::Interstitial()},
                                  std::pair{"rewarded", &MediationSdk::Rewarded()}}) {
      // An owned copy, captured by value, because the handlers run long after this loop has ended.
      const std::string f = format;
      // The connections must be kept: destroying one ends its handler, and the journal would stay
      // empty.
      subs.push_back(events->loaded.Add([this, f](auto&, auto&) { journal.push_back(f + " loaded"); }));
      subs.push_back(events->loadFailed.Add([this, f](auto&, const ErrorInfo& e) {
        journal.push_back(f + " load failed " + std::string(ToString(e.code)));
      }));
      subs.push_back(events->displayed.Add([this, f](auto&, auto&) { journal.push_back(f + " displayed"); }));
      // The error is the first argument here, but the second in loadFailed.
      subs.push_back(events->displayFailed.Add([this, f](const ErrorInfo& e, auto&) {
        journal.push_back(f + " display failed " + std::string(ToString(e.code)));
      }));
      subs.push_back(events->clicked.Add([this, f](auto&, auto&) { journal.push_back(f + " clicked"); }));
      subs.push_back(events->hidden.Add([this, f](auto&, auto&) { journal.push_back(f + " hidden"); }));
      subs.push_back(
          events->receivedReward.Add([this, f](auto&, auto&, auto&) { journal.push_back(f + " reward"); }));
    }
  }
  // Returns the journal and leaves it empty, so each check sees just the events since the previous
  // one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  engine::test::TempDir data;
  engine::Engine engine;
  std::vector<engine::Connection> subs;
  std::vector<std::string> journal;
};

TEST_F(MediationSdkTest, InitialisationAndLoadsReportOnALaterFrameAfterTheirTime) {
  MediationConfig config;
  // Half a second is 30 frames: nothing after 25, reported by 35. The one-second load is bracketed
  // the same way, at 55 and 65 frames.
  config.initSeconds = 0.5f;
  config.loadSeconds = 1;
  MediationSdk::SetConfig(config);
  int initialised = 0;
  engine::Connection sub = MediationSdk::SdkInitializedEvent().Add([&] { ++initialised; });
  MediationSdk::InitializeSdk();
  MediationSdk::InitializeSdk();  // a second start changes nothing
  EXPECT_EQ(initialised, 0);
  Frames(25);
  EXPECT_EQ(initialised, 0);
  Frames(10);
  EXPECT_EQ(initialised, 1);

  Listen();
  MediationSdk::LoadInterstitial("inter-1");
  EXPECT_TRUE(journal.empty());
  Frames(55);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(MediationSdk::IsInterstitialReady("inter-1"));
  Frames(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"inter loaded"});
  EXPECT_TRUE(MediationSdk::IsInterstitialReady("inter-1"));
  EXPECT_FALSE(MediationSdk::IsInterstitialReady("other"));
  // The call record also holds queries and calls without effect: the second InitializeSdk is
  // listed, and so is each of the three readiness checks.
  const std::vector<std::string> names{"InitializeSdk",       "InitializeSdk",       "LoadInterstitial",
                                       "IsInterstitialReady", "IsInterstitialReady", "IsInterstitialReady"};
  EXPECT_EQ(MediationSdk::CallNames(), names);
}

TEST_F(MediationSdkTest, FillFailuresAndScriptedOutcomes) {
  struct Case {
    const char* what;
    MediationConfig config;
    std::vector<Outcome> scripted;
    std::string unit;
    std::vector<std::string> loads;  // what each of four loads in a row reports
  };
  MediationConfig half;
  // Half fill is a fixed pattern, not chance: four loads give fail, load, fail, load, so the
  // expected rows are exact.
  half.fill = {0.5f, 0.5f, 0.5f, 0.5f};
  MediationConfig firstFail;
  firstFail.failFirstLoads = 2;
  MediationConfig none;
  // The second entry is the interstitial's fill. The others stay at 1, so the row shows that fill
  // is set per format.
  none.fill = {1, 0, 1, 1};
  // Scripted outcomes are used first, in order; the fourth load in that row has none left and
  // falls back to the configured full fill. An empty unit id fails with its own error even at full
  // fill.
  const Case cases[] = {
      {"full fill", {}, {}, "u", {"loaded", "loaded", "loaded", "loaded"}},
      {"half fill, spread evenly",
       half,
       {},
       "u",
       {"load failed NoFill", "loaded", "load failed NoFill", "loaded"}},
      {"the first loads fail",
       firstFail,
       {},
       "u",
       {"load failed NetworkError", "load failed NetworkError", "loaded", "loaded"}},
      {"no interstitial fill",
       none,
       {},
       "u",
       {"load failed NoFill", "load failed NoFill", "load failed NoFill", "load failed NoFill"}},
      {"scripted first",
       {},
       {{false, ErrorCode::NetworkError}, {true}, {false, ErrorCode::NoFill}},
       "u",
       {"load failed NetworkError", "loaded", "load failed NoFill", "loaded"}},
      {"an empty unit id",
       {},
       {},
       "",
       {"load failed InvalidAdUnitId", "load failed InvalidAdUnitId", "load failed InvalidAdUnitId",
        "load failed InvalidAdUnitId"}},
  };
  for (const Case& c : cases) {
    MediationSdk::Reset();
    // Drops the previous row's handlers before Listen adds new ones, so that an event is journaled
    // once.
    subs.clear();
    Start(c.config);
    Listen();
    for (const Outcome& o : c.scripted) MediationSdk::ScriptLoad(AdFormat::Interstitial, o);
    for (const std::string& expected : c.loads) {
      if (MediationSdk::IsInterstitialReady(c.unit)) {
        MediationSdk::ShowInterstitial(c.unit);  // use it up so the next load is a new one
        MediationSdk::Close();
        Frames(2);
        // Discards the displayed and hidden events of the advertisement just used up, so that the
        // check below sees the load's result alone.
        Take();
      }
      MediationSdk::LoadInterstitial(c.unit);
      Frames(65);
      EXPECT_EQ(Take(), std::vector<std::string>{"inter " + expected}) << c.what;
    }
  }
}

TEST_F(MediationSdkTest, ARewardedAdShowsOverTheGameHoldsThePointerAndPaysWhenItsCountdownEnds) {
  MediationConfig config;
  config.showSeconds = 2;
  Start(config);
  Listen();
  // Nothing has been loaded for this unit yet, so the show fails, and the failure arrives as an
  // event on the next frame.
  MediationSdk::ShowRewardedAd("r");
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded display failed FullscreenAdNotReady"});
  MediationSdk::LoadRewardedAd("r");
  Frames(65);
  Take();

  MediationSdk::ShowRewardedAd("r");
  // The overlay is up as soon as the call returns, though its displayed event waits for the next
  // frame.
  ASSERT_TRUE(MediationSdk::Showing());
  EXPECT_EQ(MediationSdk::Showing()->format, AdFormat::Rewarded);
  EXPECT_TRUE(journal.empty());  // never inside the call
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded displayed"});
  EXPECT_FALSE(MediationSdk::IsRewardedAdReady("r"));  // used up

  // The game under the overlay sees no press.
  engine::Input::InjectPointerDown({540, 960});
  Frames(1);
  // The overlay takes the press for itself, so the game's own input query must not report it.
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  engine::Input::InjectPointerUp({540, 960});
  // The release is handled in this frame and its click raised in the next, which is why the
  // journal is still empty after the first of the two.
  Frames(1);
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded clicked"});  // a tap on the card

  // A press where the close button will be does nothing before the countdown ends.
  const engine::Vector2 close{MediationSdk::kCloseX, MediationSdk::kCloseY};
  engine::Input::InjectPointerDown(close);
  engine::Input::InjectPointerUp(close);
  // Only seven frames have passed since the show, far from the two-second countdown, so the tap on
  // the close position leaves the overlay up.
  Frames(3);
  EXPECT_TRUE(MediationSdk::Showing());
  // With the seven frames before, this makes 127, past the 120 of the countdown. The reward is
  // paid then, but the advertisement stays until it is closed.
  Frames(60 * 2);
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded reward"});
  EXPECT_EQ(MediationSdk::CountdownLeft(), 0);

  engine::Input::InjectPointerDown(close);
  engine::Input::InjectPointerUp(close);
  Frames(3);
  EXPECT_FALSE(MediationSdk::Showing());
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded hidden"});
  engine::Input::InjectPointerDown({540, 960});
  Frames(1);
  EXPECT_TRUE(engine::Input::GetMouseButton(0));  // the pointer is the game's again
}

TEST_F(MediationSdkTest, RewardOrdersEarlyCloseAndDoubledRewards) {
  // "watched" says whether the countdown is finished before the close. "twice" asks for a doubled
  // reward, which a game's handler must expect to receive.
  struct Case {
    const char* what;
    MediationSdk::RewardOrder order;
    bool twice;
    bool watched;
    std::vector<std::string> events;  // after the displayed event
  };
  using O = MediationSdk::RewardOrder;
  // The order matters just for a watched advertisement: the reward comes either before the close
  // or after the hidden event. Closing early gives hidden alone in both orders.
  const Case cases[] = {
      {"reward, then hidden", O::RewardThenHidden, false, true, {"rewarded reward", "rewarded hidden"}},
      {"hidden, then reward", O::HiddenThenReward, false, true, {"rewarded hidden", "rewarded reward"}},
      {"a doubled reward",
       O::RewardThenHidden,
       true,
       true,
       {"rewarded reward", "rewarded reward", "rewarded hidden"}},
      {"closed early pays nothing", O::RewardThenHidden, false, false, {"rewarded hidden"}},
      {"closed early, other order", O::HiddenThenReward, false, false, {"rewarded hidden"}},
  };
  for (const Case& c : cases) {
    MediationSdk::Reset();
    subs.clear();
    Start();
    MediationSdk::SetRewardOrder(c.order);
    MediationSdk::SetDuplicateReward(c.twice);
    Listen();
    MediationSdk::LoadRewardedAd("r");
    Frames(65);
    MediationSdk::ShowRewardedAd("r");
    Frames(2);
    // Drops the loaded and displayed events, since each row lists what follows them.
    Take();
    // Ends the countdown at once, so no row has to step through the full show time.
    if (c.watched) MediationSdk::FinishCountdown();
    Frames(2);
    MediationSdk::Close();
    Frames(2);
    EXPECT_EQ(Take(), c.events) << c.what;
  }
}

TEST_F(MediationSdkTest, ShowFailures) {
  Start();
  Listen();
  MediationSdk::LoadInterstitial("i");
  MediationSdk::LoadRewardedAd("r");
  Frames(65);
  Take();
  // The interstitial is loaded by now, so the failure that follows comes from the script and not
  // from a missing advertisement.
  MediationSdk::ScriptShowFailure(AdFormat::Interstitial, ErrorCode::Unspecified);
  MediationSdk::ShowInterstitial("i");
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"inter display failed Unspecified"});
  EXPECT_FALSE(MediationSdk::Showing());

  MediationSdk::ShowRewardedAd("r");
  MediationSdk::ShowInterstitial("i");  // one full-screen advertisement at a time
  Frames(1);
  // The refused interstitial leaves the rewarded one alone, and both events arrive in the order of
  // their calls.
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded displayed",
                                              "inter display failed FullscreenAdAlreadyShowing"}));
}

TEST_F(MediationSdkTest, ShowingBeforeInitialisationFails) {
  Listen();
  // InitializeSdk has not been called, yet the failure still arrives through a frame step: the
  // show call itself hooks the SDK into the engine.
  MediationSdk::ShowInterstitial("i");
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"inter display failed SdkNotInitialized"});
}

// A call made early in a frame, before the SDK's own step in that frame, still reports on the
// next frame, not later in its own.
TEST_F(MediationSdkTest, ACallEarlyInAFrameReportsOnTheNextFrame) {
  bool call = false;
  engine.AddSystem(engine::FramePhase::Input, [&] {
    // The exchange clears the flag as it reads it, so the system makes one call for each time the
    // test sets it.
    if (std::exchange(call, false)) MediationSdk::ShowInterstitial("i");
  });
  Listen();
  MediationSdk::ShowInterstitial("i");  // hooks the SDK's step in after the system above
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"inter display failed SdkNotInitialized"});
  call = true;
  // The call happens during this frame, ahead of the SDK's step. Had that step raised it at once,
  // the event would come inside the frame of its call; it is due one frame later.
  Frames(1);
  EXPECT_TRUE(journal.empty()) << "raised in the frame of its call";
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"inter display failed SdkNotInitialized"});
}

TEST_F(MediationSdkTest, BannersAreMadeHiddenLoadAndShowWhenAsked) {
  Start();
  std::vector<std::string> events;
  engine::Connection loaded =
      MediationSdk::Banner().loaded.Add([&](auto& unit, auto&) { events.push_back("loaded " + unit); });
  // Creating a banner also starts its load: no load call follows, yet the loaded event arrives
  // within 65 frames. Loading doesn't show it; that takes ShowBanner.
  MediationSdk::CreateBanner("b", BannerPosition::TopCenter);
  MediationSdk::SetBannerWidth("b", 640);
  MediationSdk::SetBannerBackgroundColor("b", engine::Color::Clear());
  auto state = MediationSdk::BannerStateOf("b");
  EXPECT_TRUE(state.created);
  EXPECT_FALSE(state.shown || state.loaded);
  EXPECT_EQ(state.position, BannerPosition::TopCenter);
  EXPECT_EQ(state.width, 640);
  EXPECT_EQ(state.background, engine::Color::Clear());
  Frames(65);
  EXPECT_EQ(events, std::vector<std::string>{"loaded b"});
  MediationSdk::ShowBanner("b");
  EXPECT_TRUE(MediationSdk::BannerStateOf("b").shown);
  MediationSdk::HideBanner("b");
  EXPECT_FALSE(MediationSdk::BannerStateOf("b").shown);
  // Asking about an unknown unit is allowed and gives a state that is not created.
  EXPECT_FALSE(MediationSdk::BannerStateOf("never made").created);
}

TEST_F(MediationSdkTest, TheKeyIsNeverLoggedOrRecorded) {
  const std::string key(86, 'k');
  // Capturing starts before the key is set, so a line logged by SetSdkKey itself would be caught.
  engine::LogCapture log;
  MediationSdk::SetSdkKey(key);
  Start();
  EXPECT_TRUE(MediationSdk::HasSdkKey());
  // Looks for four characters instead of all 86, so that a shortened or partly masked key would be
  // found too.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("kkkk"), std::string::npos) << line;
  for (const auto& call : MediationSdk::Calls()) EXPECT_EQ(call.args.find("kkkk"), std::string::npos);
  // The record keeps the key's length in place of its text, enough to tell that one was set.
  EXPECT_EQ(MediationSdk::Calls().front(), (MediationSdk::Call{"SetSdkKey", "", "length 86"}));
}

TEST_F(MediationSdkTest, AConnectionEndsItsHandlerEvenDuringARaise) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference and disconnects it while
  // the event is being raised.
  engine::Connection second;
  engine::Connection first = event.Add([&](int) {
    calls.push_back("first");
    second.Disconnect();
  });
  second = event.Add([&](int) { calls.push_back("second"); });
  {
    // Ends with this block, and its handler with it: the count goes from 3 to 2, and then to 1
    // when the first handler drops the second during the raise.
    engine::Connection third = event.Add([&](int) { calls.push_back("third"); });
    EXPECT_EQ(event.count(), 3);
  }
  event.Raise(1);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_EQ(event.count(), 1);
}

TEST(MediationConfigTest, ParsesTimingsAndFillAndRefusesBadValues) {
  const MediationConfig c = MediationConfig::Parse(
      R"({"initSeconds": 0, "loadSeconds": 2.5, "showSeconds": 3, "failFirstLoads": 4, "fill": 0.5,
          "fillByFormat": {"rewarded": 1}})");
  EXPECT_EQ(c.initSeconds, 0);
  EXPECT_EQ(c.loadSeconds, 2.5f);
  EXPECT_EQ(c.showSeconds, 3);
  EXPECT_EQ(c.failFirstLoads, 4);
  // The general fill covers formats without an entry of their own: interstitial gets 0.5, while
  // rewarded takes its 1 from fillByFormat.
  EXPECT_EQ(c.FillOf(AdFormat::Interstitial), 0.5f);
  EXPECT_EQ(c.FillOf(AdFormat::Rewarded), 1);
  // One case for each kind of refusal: a fill above 1, a negative time, a number written as a
  // string, a root that is not an object, a fillByFormat that is not an object, and truncated
  // JSON.
  for (const char* bad : {R"({"fill": 2})", R"({"loadSeconds": -1})", R"({"showSeconds": "5"})", "[1]",
                          R"({"fillByFormat": 1})", "{"})
    EXPECT_THROW(MediationConfig::Parse(bad), std::runtime_error) << bad;
  // The range reads as the file would write it.
  try {
    MediationConfig::Parse(R"({"loadSeconds": 4000})");
    // Reached only if Parse accepts the value; without it, a missing exception would let the test
    // pass.
    ADD_FAILURE() << "4000 s taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "loadSeconds must be a number from 0 to 3600");
  }
}

TEST_F(MediationSdkTest, TheDataDirectoryFileSetsTheNetworkAndABadOneGivesTheDefaults) {
  std::ofstream(data / "mediation.json") << R"({"loadSeconds": 3})";
  // The file is read inside this call, so the configuration can be checked without stepping a
  // frame.
  MediationSdk::InitializeSdk();
  EXPECT_EQ(MediationSdk::Config().loadSeconds, 3);

  // Returns the SDK to its state before starting, so the next InitializeSdk reads the file again;
  // a second start alone would change nothing.
  MediationSdk::Reset();
  std::ofstream(data / "mediation.json") << R"({"loadSeconds": "soon"})";
  engine::LogCapture log;
  MediationSdk::InitializeSdk();
  // A bad file doesn't stop the start: the default is used, and the log names the field at fault.
  EXPECT_EQ(MediationSdk::Config().loadSeconds, MediationConfig{}.loadSeconds);
  EXPECT_TRUE(log.Contains("loadSeconds"));
}

}  // namespace
}  // namespace platform::mediation
