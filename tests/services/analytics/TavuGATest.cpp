// The analytics wrapper: exact event ids, levels, scores and values, and the tracker before them.
#include <cmath>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "platform/analytics/EventCapture.h"
#include "platform/java/Bridge.h"
#include "platform/java/JavaClassDef.h"
#include "platform/publisher/PublisherClasses.h"
#include "services/analytics/DravGameAnalyticsManager.h"
#include "services/analytics/TavuAnalyticsManager.h"
#include "services/analytics/TavuGA.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace services::test {
namespace {

using platform::analytics::AnalyticsEvent;
using platform::analytics::EventCapture;
using Tavu::Currency;
using Tavu::GameItem;
using Tavu::Reason;
using Tavu::TavuGA;

constexpr const char* kTrackUtils = "com.kelvo.track.TrackUtils";

// Each test drives the real wrapper and then reads three records of what it did: the Java calls
// kept by the bridge, the analytics events held by the capture, and the log lines. Game time moves
// only when a test runs frames, so times and scores can be checked exactly.
class TavuGATest : public AdsTest {
 protected:
  TavuGATest() { platform::publisher::PublisherClasses::Register(bridge.registry()); }
  // The clock provider is global, so a test that fixes the time would pass it on to later tests.
  // Resetting it here also covers a test that ends early on a failed assertion.
  ~TavuGATest() override { engine::DateTime::SetNowProvider(nullptr); }

  // Runs whole seconds of game time.
  void Seconds(int n) { Frames(n * 60); }
  // The newest event of that kind. A function that returns a value cannot use ASSERT, so an empty
  // list is recorded as a failure and a blank event is returned, because back() on an empty vector
  // is undefined.
  AnalyticsEvent Last(std::string_view kind) const {
    auto events = capture.Events(kind);
    EXPECT_FALSE(events.empty()) << kind;
    return events.empty() ? AnalyticsEvent{} : events.back();
  }
  // The tracker with its id step finished.
  void ReadyTracker() {
    // The first call creates the tracker, and the frames let its id step run. Until then it
    // refuses level calls, so a test that counts them must come through here first.
    DravGameAnalyticsManager::Instance();
    Frames(2);
    ASSERT_TRUE(DravGameAnalyticsManager::Instance().IsInitialized());
  }

  // Recording must be on, since the tests read the calls back through recorder().
  platform::java::Bridge bridge{platform::java::Recording::On};
  EventCapture capture;
};

TEST_F(TavuGATest, ProgressStartTellsTheTrackerThenSendsTheLevelAndStoresTheTime) {
  ReadyTracker();
  // Moves game time away from zero, so that the stored time checked below is a real measurement.
  Seconds(3);
  engine::LogCapture log;
  TavuGA::ProgressStart(12);

  auto calls = bridge.recorder().Calls(kTrackUtils, "trackGameLevelStart");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args.at(2).AsString(), "12");
  auto e = Last("progression");
  EXPECT_EQ(e.Text("status"), "Start");
  EXPECT_EQ(e.Text("progression01"), "Level12");
  EXPECT_FALSE(e.fields.contains("score"));
  // Exact float equality holds because no frame runs between the report and this check, so game
  // time stands still.
  EXPECT_EQ(engine::Prefs::GetFloat("PlaytimeGA"), engine::Time::time());
  EXPECT_TRUE(log.Contains("Level12 Start"));
}

// The publisher's tracker hears of a level start or completion before the analytics event goes.
TEST_F(TavuGATest, TheTrackerHearsOfALevelBeforeTheAnalyticsEvent) {
  struct Case {
    const char* trackerCall;
    std::function<void()> report;
  };
  const Case cases[] = {
      {"trackGameLevelStart", [] { TavuGA::ProgressStart(3); }},
      {"trackGameLevelSuccessful", [] { TavuGA::ProgressComplete(3); }},
  };
  ReadyTracker();
  for (const Case& c : cases) {
    // A value the check cannot mistake for success: if the handler below never runs, 99 remains
    // and the expected 0 fails.
    std::size_t progressionsWhenTracked = 99;
    platform::java::JavaClassDef def(kTrackUtils);
    // The handler runs at the moment the tracker is called and counts the progression events sent
    // so far; 0 means the tracker came first. It refers to this pass's local variable, so it must
    // run only within this pass.
    def.Static(c.trackerCall, platform::java::Signature::AnyArgs(),
               [&](const platform::java::JavaArgs&) { progressionsWhenTracked = capture.Events("progression").size(); });
    bridge.registry().Register(std::move(def));
    capture.Clear();
    c.report();
    EXPECT_EQ(progressionsWhenTracked, 0u) << c.trackerCall;
    EXPECT_EQ(capture.Events("progression").size(), 1u) << c.trackerCall;
  }
}

TEST_F(TavuGATest, TheFirstStartOfARunCreatesTheTrackerAndStillSendsTheEvent) {
  // With no ReadyTracker and no frame before the checks, the tracker created by this call has not
  // reached its id step.
  TavuGA::ProgressStart(1);
  EXPECT_NE(engine::Object::Find(DravGameAnalyticsManager::kObjectName), nullptr);
  EXPECT_EQ(bridge.recorder().Count(kTrackUtils, "trackGameLevelStart"), 0);  // refused: no id yet
  EXPECT_EQ(Last("progression").Text("progression01"), "Level1");
}

TEST_F(TavuGATest, ProgressCompleteSendsTheWholeSecondsSinceTheLastMeasure) {
  ReadyTracker();
  struct Step {
    const char* what;
    std::function<void()> before;  // what happens before the completion
    int level;
    int score;  // -1: the whole seconds since launch
  };
  // The steps build on each other and must keep their order. The tracker's 2 frames plus 148 make
  // 150, or 2.5 s, giving 2. The start at level 7 stores its own time, so the 90 frames after it
  // are 1.5 s and give 1. The step with the future time overwrites it with the current time, which
  // is why the last two steps, running no frames, score 0.
  const Step steps[] = {
      {"nothing stored: seconds since launch", [this] { Frames(148); }, 5, 2},
      {"a second completion measures from the first", [this] { Seconds(4); }, 6, 4},
      {"a start restarts the measure",
       [this] {
         TavuGA::ProgressStart(7);
         Frames(90);
       },
       7, 1},
      {"a stored time from an earlier, longer run counts from launch",
       [] { engine::Prefs::SetFloat("PlaytimeGA", engine::Time::time() + 5000); }, 8, -1},
      {"level 0", [] {}, 0, 0},
      {"negative level", [] {}, -3, 0},
  };
  // The first step needs nothing stored, so a time left under this key is removed.
  engine::Prefs::DeleteKey("PlaytimeGA");
  for (const Step& s : steps) {
    s.before();
    // Worked out after the step's preparation and with no frame before the completion, so both see
    // the same game time.
    const int expected = s.score >= 0 ? s.score : static_cast<int>(std::floor(engine::Time::time()));
    TavuGA::ProgressComplete(s.level);
    auto e = Last("progression");
    EXPECT_EQ(e.Text("status"), "Complete") << s.what;
    EXPECT_EQ(e.Text("progression01"), "Level" + std::to_string(s.level)) << s.what;
    EXPECT_EQ(e.Text("progression02"), "Time") << s.what;
    // The default of -999 separates a missing score from a real 0, which the last two steps
    // expect.
    EXPECT_EQ(e.fields.value("score", -999), expected) << s.what;
    // Each completion stores the current time, which becomes the starting point of the next
    // measure.
    EXPECT_EQ(engine::Prefs::GetFloat("PlaytimeGA"), engine::Time::time()) << s.what;
  }
  auto calls = bridge.recorder().Calls(kTrackUtils, "trackGameLevelSuccessful");
  // One tracker call for every step: level 0 and negative levels are passed on too, not filtered
  // out.
  ASSERT_EQ(calls.size(), std::size(steps));
  EXPECT_EQ(calls.back().args.at(2).AsString(), "-3");
}

TEST_F(TavuGATest, ProgressFailMeasuresLikeACompletionAndSkipsTheTracker) {
  // With the id step done, the zero count at the end shows that a failure is not reported, rather
  // than that the tracker refused it.
  ReadyTracker();
  TavuGA::ProgressStart(4);
  Seconds(2);
  engine::LogCapture log;
  TavuGA::ProgressFail(4);
  auto e = Last("progression");
  EXPECT_EQ(e.Text("status"), "Fail");
  EXPECT_EQ(e.Text("progression01"), "Level4");
  EXPECT_EQ(e.Text("progression02"), "Time");
  EXPECT_EQ(e.fields["score"], 2);
  EXPECT_TRUE(log.Contains("Level4 Fail"));
  EXPECT_EQ(bridge.recorder().Count(kTrackUtils, "trackGameLevelFailed"), 0);
}

TEST(TavuGAElapsedTest, WholeSecondsNeverNegative) {
  struct Case {
    float now, stored;
    int elapsed;
  };
  // The difference is cut to whole seconds: 125.5 - 20.25 = 105.25 gives 105, and 10 - 9.5 gives
  // 0. A stored time later than now cannot belong to this run, so 3.5 against 4000 counts from
  // launch and gives 3. NaN takes the same path but needs its own care, because comparing it with
  // now is false either way round.
  const Case cases[] = {
      {10.9f, 0, 10},        {10.0f, 9.5f, 0},   {10.0f, 10.0f, 0},
      {125.5f, 20.25f, 105}, {3.5f, 4000.0f, 3},  // stored in an earlier run: from launch
      {3.5f, NAN, 3},        {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TavuGA::ElapsedSeconds(c.now, c.stored), c.elapsed) << c.now << " " << c.stored;
}

TEST_F(TavuGATest, WebConditionNamesTheNetwork) {
  const std::pair<engine::NetworkReachability, const char*> cases[] = {
      {engine::NetworkReachability::NotReachable, "NoInternet"},
      {engine::NetworkReachability::ReachableViaCarrierDataNetwork, "CellularData"},
      {engine::NetworkReachability::ReachableViaLocalAreaNetwork, "Wi-Fi"},
  };
  // Reachability is shared application state, so it is put back at the end for the tests that
  // follow.
  const auto saved = engine::Application::internetReachability();
  for (auto [reachability, name] : cases) {
    engine::Application::SetInternetReachability(reachability);
    engine::LogCapture log;
    TavuGA::WebCondition();
    auto e = Last("design");
    EXPECT_EQ(e.Text("eventId"), name);
    EXPECT_FALSE(e.fields.contains("value"));
    // Comparing the whole list also proves that nothing else was logged; each pass has its own
    // capture.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{name});
  }
  // A value matching none of the three networks sends no event. The capture is cleared first
  // because the passes above left their design events in it.
  engine::Application::SetInternetReachability(static_cast<engine::NetworkReachability>(7));
  capture.Clear();
  TavuGA::WebCondition();
  EXPECT_EQ(capture.Count("design"), 0u);
  engine::Application::SetInternetReachability(saved);
}

TEST_F(TavuGATest, TimeStampSendsAndLogsTheExactUnixSeconds) {
  // The provider gives milliseconds: 1767323045678 becomes 1767323045 whole seconds, with the 678
  // dropped.
  engine::DateTime::SetNowProvider([] { return std::int64_t{1767323045678}; });
  engine::LogCapture log;
  TavuGA::TimeStamp();
  auto e = Last("design");
  EXPECT_EQ(e.Text("eventId"), "TimeStamp");
  // Floats of this size lie 128 apart, so the value has to stay a double all the way into the
  // event.
  EXPECT_EQ(e.fields["value"].get<double>(), 1767323045.0);  // a float would give 1767323008
  EXPECT_TRUE(log.Contains("当前时间戳: 1767323045"));
  EXPECT_EQ(TavuGA::UnixSeconds(), 1767323045);
}

TEST_F(TavuGATest, ResourceEvents) {
  struct Case {
    std::function<void()> send;
    const char *flow, *currency, *itemType, *log;
    float amount;
  };
  // Each of the four methods appears twice, once with free text and once with a Reason, whose name
  // becomes the item type. Increases go out as Source and log a plus; decreases go out as Sink and
  // log a minus.
  const Case cases[] = {
      {[] { TavuGA::CurrencyIncrease(Currency::Coin, 40, "LevelEnd", "level-3"); }, "Source", "Coin",
       "LevelEnd", "Coin+40", 40},
      {[] { TavuGA::CurrencyIncrease(Currency::Diamond, 5, Reason::VideoReward, "level-3"); }, "Source",
       "Diamond", "VideoReward", "Diamond+5", 5},
      {[] { TavuGA::CurrencyDecrease(Currency::Flower, 7, "Shop", "level-3"); }, "Sink", "Flower", "Shop",
       "Flower-7", 7},
      {[] { TavuGA::CurrencyDecrease(Currency::Star, 2, Reason::Use, "level-3"); }, "Sink", "Star", "Use",
       "Star-2", 2},
      {[] { TavuGA::ItemIncrease(GameItem::Item001, 1, "Gift", "level-3"); }, "Source", "Item001", "Gift",
       "Item001+1", 1},
      {[] { TavuGA::ItemIncrease(GameItem::Item011, 3, Reason::StorePurchase, "level-3"); }, "Source",
       "Item011", "StorePurchase", "Item011+3", 3},
      {[] { TavuGA::ItemDecrease(GameItem::Item005, 1, "Hint", "level-3"); }, "Sink", "Item005", "Hint",
       "Item005-1", 1},
      {[] { TavuGA::ItemDecrease(GameItem::Item002, 4, Reason::TreasureReward, "level-3"); }, "Sink",
       "Item002", "TreasureReward", "Item002-4", 4},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    c.send();
    auto e = Last("resource");
    EXPECT_EQ(e.Text("flow"), c.flow) << c.log;
    EXPECT_EQ(e.Text("currency"), c.currency) << c.log;
    // The amount stays positive for a decrease as well: spending 7 Flower sends 7, and only the
    // flow tells the direction.
    EXPECT_EQ(e.fields["amount"].get<double>(), c.amount) << c.log;
    EXPECT_EQ(e.Text("itemType"), c.itemType) << c.log;
    EXPECT_EQ(e.Text("itemId"), "level-3") << c.log;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.log});
  }
}

TEST_F(TavuGATest, IndependentEventRecordJoinsItsPartsUnchanged) {
  struct Case {
    std::function<void()> send;
    const char* id;
    bool hasValue;
  };
  // One to five parts, each with and without a value. Parts are joined by colons without trimming,
  // escaping or skipping: an empty second part gives "1::3:4:5", and "a:b" keeps its colon, so it
  // reads as two parts in the id. 2.5 is exact in a float, so the comparison with a double holds.
  const Case cases[] = {
      {[] { TavuGA::IndependentEventRecord("One"); }, "One", false},
      {[] { TavuGA::IndependentEventRecord("One", 2.5f); }, "One", true},
      {[] { TavuGA::IndependentEventRecord("One", "Two"); }, "One:Two", false},
      {[] { TavuGA::IndependentEventRecord("One", "Two", 2.5f); }, "One:Two", true},
      {[] { TavuGA::IndependentEventRecord("One", " two ", "a:b"); }, "One: two :a:b", false},
      {[] { TavuGA::IndependentEventRecord("One", "Two", "Three", 2.5f); }, "One:Two:Three", true},
      {[] { TavuGA::IndependentEventRecord("1", "2", "3", "4"); }, "1:2:3:4", false},
      {[] { TavuGA::IndependentEventRecord("1", "2", "3", "4", 2.5f); }, "1:2:3:4", true},
      {[] { TavuGA::IndependentEventRecord("1", "", "3", "4", "5"); }, "1::3:4:5", false},
      {[] { TavuGA::IndependentEventRecord("1", "2", "3", "4", "5", 2.5f); }, "1:2:3:4:5", true},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    c.send();
    auto e = Last("design");
    EXPECT_EQ(e.Text("eventId"), c.id);
    EXPECT_EQ(e.fields.contains("value"), c.hasValue) << c.id;
    if (c.hasValue) {
      EXPECT_EQ(e.fields["value"].get<double>(), 2.5) << c.id;
    }
  }
  // Unlike the resource, network and time events, these write nothing to the log, checked here
  // over all the cases at once.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TavuGATest, OnInitStartsTheSdkAndASessionThenReportsNetworkAndTime) {
  TavuGA::OnInit();
  auto events = capture.Events();
  // The size is asserted before indexing. The third event is the network report, whose id depends
  // on the current reachability, so it is not compared.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].event, "initialize");
  EXPECT_EQ(events[1].event, "session_start");
  EXPECT_EQ(events[3].Text("eventId"), "TimeStamp");
}

class TavuAnalyticsManagerTest : public TavuGATest {};

TEST_F(TavuAnalyticsManagerTest, SessionsFollowPauseResumeAndQuitWithOnePlaytimeEach) {
  auto& manager = engine::Object::Create("Analytics").AddComponent<Tavu::TavuAnalyticsManager>();
  // The manager's object sits in the scene that outlives scene changes, so its session does not
  // end with a scene.
  EXPECT_EQ(manager.gameObject().scene(), &engine::SceneManager::DontDestroyScene());
  auto events = capture.Events();
  // Both events are there before any frame has run: adding the component is enough to start the
  // session.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event, "initialize");
  EXPECT_EQ(events[1].event, "session_start");

  Frame();  // first frame: network, then time stamp
  events = capture.Events("design");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].fields.contains("value"));
  EXPECT_EQ(events[1].Text("eventId"), "TimeStamp");

  // With the first frame this makes 151 frames, a little over 2.5 s, so the play time below is 2.
  Frames(150);
  capture.Clear();
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  events = capture.Events();
  // The pause sends the play time and then ends the session; the resume opens a new one. Play time
  // comes first, so it is sent while its session is still open.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Text("eventId"), "Playtime");
  EXPECT_EQ(events[0].fields["value"].get<double>(), std::floor(engine::Time::time()));
  EXPECT_EQ(events[0].fields["value"].get<double>(), 2);
  EXPECT_EQ(events[1].event, "session_end");
  EXPECT_EQ(events[2].event, "session_start");

  capture.Clear();
  // Quitting without a pause closes the session opened by the resume, again with the play time
  // first, and starts no other.
  engine.SendApplicationQuit();
  events = capture.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Text("eventId"), "Playtime");
  EXPECT_EQ(events[1].event, "session_end");
}

}  // namespace
}  // namespace services::test
