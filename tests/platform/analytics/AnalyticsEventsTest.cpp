// The stand-in's event sink: one JSON line per event in analytics.jsonl, appended, UTC stamps.
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "tests/platform/analytics/AnalyticsTestSupport.h"

namespace platform::analytics::test {
namespace {

using nlohmann::json;

// Runs each row's call, then compares both copies of the event, the last line of the file and the
// one held by the capture, with the same JSON object. The objects are compared whole, so an extra
// field fails as surely as a missing or wrong one.
TEST_F(AnalyticsTest, EachEventIsOneLineWithTheUtcStampAndItsFields) {
  struct Case {
    const char* what;
    std::function<void()> send;
    json line;
  };
  // This is kFixedUtcMs written as text: 1767323045 s is 2026-01-02T03:04:05 UTC and the remaining
  // 678 ms give .678. The fixture freezes the clock at that value, so every row can expect the
  // same stamp.
  const std::string ts = "2026-01-02T03:04:05.678Z";
  const Case cases[] = {
      {"progression",
       [] { Analytics::AddProgressionEvent(ProgressionStatus::Start, "Level12"); },
       {{"event", "progression"}, {"status", "Start"}, {"progression01", "Level12"}}},
      {"progression with score",
       [] { Analytics::AddProgressionEvent(ProgressionStatus::Complete, "Level3", "Time", -4); },
       {{"event", "progression"},
        {"status", "Complete"},
        {"progression01", "Level3"},
        {"progression02", "Time"},
        {"score", -4}}},
      {"design", [] { Analytics::AddDesignEvent("Wi-Fi"); }, {{"event", "design"}, {"eventId", "Wi-Fi"}}},
      {"design with value: whole seconds arrive exactly",
       [] { Analytics::AddDesignEvent("TimeStamp", 1767323045.0); },
       {{"event", "design"}, {"eventId", "TimeStamp"}, {"value", 1767323045.0}}},
      {"resource",
       [] { Analytics::AddResourceEvent(ResourceFlowType::Sink, "Coin", 40, "Use", "hint"); },
       {{"event", "resource"},
        {"flow", "Sink"},
        {"currency", "Coin"},
        {"amount", 40.0},
        {"itemType", "Use"},
        {"itemId", "hint"}}},
      {"ad",
       [] { Analytics::AddAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "admob", "GetMoney"); },
       {{"event", "ad"},
        {"action", "FailedShow"},
        {"adType", "RewardedVideo"},
        {"adSdkName", "admob"},
        {"placement", "GetMoney"}}},
      {"custom dimension",
       [] { Analytics::SetCustomDimension01("MAX"); },
       {{"event", "custom_dimension"}, {"dimension", "01"}, {"value", "MAX"}}},
  };
  for (const Case& c : cases) {
    // Emptied for each row so that a size of 1 below means this call sent exactly one event. The
    // file is not emptied, which is why its last line is the one read.
    capture.Clear();
    c.send();
    json expected = c.line;
    // The stamp is added here so that the rows hold only the fields of their own event.
    expected["ts"] = ts;
    // A fatal check, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(FileLines().empty()) << c.what;
    EXPECT_EQ(json::parse(FileLines().back()), expected) << c.what;
    ASSERT_EQ(capture.Events().size(), 1u) << c.what;
    EXPECT_EQ(capture.Events()[0].Line(), expected) << c.what;
  }
  // Lines pile up over the loop, so seven rows must leave seven lines; a call that wrote two would
  // show here.
  EXPECT_EQ(FileLines().size(), std::size(cases));
  // Relies on the custom dimension row having run: the value is kept for reading back as well as
  // sent.
  EXPECT_EQ(Analytics::CustomDimension01(), "MAX");
}

TEST_F(AnalyticsTest, TheFileIsAppendedToNeverRewritten) {
  // The seeded line ends in a newline; without it the first event would be joined to it and
  // neither would parse.
  WriteFile(data / "analytics.jsonl", "{\"earlier\":\"run\"}\n");
  Analytics::AddDesignEvent("a");
  Analytics::Reset();  // a new run of the program
  Analytics::AddDesignEvent("b");
  auto lines = FileLines();
  // The earlier line plus one event from each side of the Reset. Had Reset or the next event
  // truncated the file, fewer would remain.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{\"earlier\":\"run\"}");
  EXPECT_EQ(json::parse(lines[1])["eventId"], "a");
  EXPECT_EQ(json::parse(lines[2])["eventId"], "b");
}

TEST_F(AnalyticsTest, BadTextStillMakesOneValidLine) {
  // A raw newline would split the record in two, and 0xff can't occur in valid UTF-8, which JSON
  // text must be. The space after \xff matters: hex escapes take every hex digit that follows, so
  // "\xffbad" would be read as one escape.
  Analytics::AddDesignEvent(std::string("line\nbreak and \xff bad byte"));
  auto records = FileRecords();
  ASSERT_EQ(records.size(), 1u);
  // Compares the first 10 characters only, 4 + 1 + 5 for "line", the newline and "break", so the
  // test does not fix what becomes of the bad byte.
  EXPECT_EQ(records[0]["eventId"].get<std::string>().substr(0, 10), "line\nbreak");
}

TEST_F(AnalyticsTest, AnUnwritableDataDirectoryWarnsOnceAndStillReachesTheCapture) {
  engine::LogCapture log;
  // Nothing creates this subdirectory, so the event file in it can't be opened.
  engine::Paths::SetPersistentDataPath(data / "missing");
  Analytics::AddDesignEvent("a");
  Analytics::AddDesignEvent("b");
  int warnings = 0;
  // The comparison yields a bool, which adds 1 for each matching line and 0 for the others.
  for (const auto& line : log.Lines()) warnings += line.find("not being saved") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(capture.Count("design"), 2u);
}

// Repeated starts and ends are ignored, so the five calls leave three events.
TEST_F(AnalyticsTest, SessionsOpenAndCloseOnce) {
  Analytics::StartSession();
  Analytics::StartSession();
  EXPECT_TRUE(Analytics::IsSessionOpen());
  Analytics::EndSession();
  Analytics::EndSession();
  EXPECT_FALSE(Analytics::IsSessionOpen());
  Analytics::StartSession();
  auto events = capture.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].event, "session_start");
  EXPECT_EQ(events[1].event, "session_end");
  EXPECT_EQ(events[2].event, "session_start");
  // The ignored second StartSession used up no number: the session opened after the first one
  // closed is number 2, not 3.
  EXPECT_EQ(events[2].Text("session"), "2");
}

TEST_F(AnalyticsTest, ImpressionsAreWrittenOnlyOnceSubscribedAndTheSourceMayComeLater) {
  Analytics::ImpressionListener mediation;
  int registrations = 0;
  // Plays the mediation SDK: it keeps the listener it is given, so the test can report impressions
  // by hand, and counts how often it was asked.
  auto source = [&](Analytics::ImpressionListener l) {
    mediation = std::move(l);
    ++registrations;
  };
  // Subscribing comes before any source is known, and twice. The wish has to be remembered until
  // SetImpressionSource, and must still lead to a single registration.
  Analytics::SubscribeMediationImpressions();
  Analytics::SubscribeMediationImpressions();
  EXPECT_TRUE(Analytics::IsSubscribedToImpressions());
  Analytics::SetImpressionSource(source);
  // Fatal, because the lines below call the listener.
  ASSERT_TRUE(mediation);
  EXPECT_EQ(registrations, 1);
  mediation({"net", "unit-1", "REWARDED", "GetMoney", 0.25, "exact"});
  auto impressions = capture.Events("impression");
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].Text("adUnitId"), "unit-1");
  EXPECT_EQ(impressions[0].fields["revenue"], 0.25);

  Analytics::Reset();  // a listener handed out before is quiet afterwards
  mediation({"net", "unit-2", "BANNER", "Banner", 0.1, "exact"});
  // Reset leaves the capture's events in place, so the count stays at the one from unit-1; a live
  // listener would have made it 2.
  EXPECT_EQ(capture.Count("impression"), 1u);
}

// The reverse of the test above: with no subscription the source is not even asked to take a
// listener.
TEST_F(AnalyticsTest, ImpressionsWithoutSubscriptionAreNotConnected) {
  bool registered = false;
  Analytics::SetImpressionSource([&](Analytics::ImpressionListener) { registered = true; });
  EXPECT_FALSE(registered);
}

// Advertisement events arrive from the ad bridge's thread while the game sends its own.
class AnalyticsThreadTest : public AnalyticsTest {};

TEST_F(AnalyticsThreadTest, EventsFromManyThreadsAreWholeLinesInEachThreadsOrder) {
  // 4 threads of 250 events each must give 1000 records.
  constexpr int kThreads = 4, kEach = 250;
  std::vector<std::thread> threads;
  // t is captured by value, since the loop changes it while the threads already started are still
  // running.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i)
        Analytics::AddAdEvent(AdAction::Show, AdType::Interstitial, "t" + std::to_string(t),
                              std::to_string(i));
    });
  // All writers must be finished before the file is read and the records are counted.
  for (auto& t : threads) t.join();

  auto records = FileRecords();  // each line parses
  ASSERT_EQ(records.size(), static_cast<size_t>(kThreads * kEach));
  EXPECT_EQ(capture.Count("ad"), records.size());
  // next[t] is the placement number due from thread t. Threads may interleave freely in the file,
  // but each one's own numbers must run 0, 1, 2 and so on without a gap.
  std::vector<int> next(kThreads, 0);
  for (const auto& r : records) {  // each thread's events in its own order
    // Drops the leading "t" and reads the rest, so "t3" gives 3.
    int t = std::stoi(r["adSdkName"].get<std::string>().substr(1));
    EXPECT_EQ(r["placement"], std::to_string(next[t]++));
  }
}

}  // namespace
}  // namespace platform::analytics::test
