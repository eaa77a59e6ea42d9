// The publisher tracker: its advertising-id step over scripted store-services answers, retries
// in game time, level and exposure reports, its one instance, and what its log lines may show.
#include <cctype>
#include <fstream>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/java/JavaClass.h"
#include "platform/publisher/DesktopAdvertisingId.h"
#include "services/analytics/DravGaidLookup.h"
#include "services/analytics/DravGameAnalyticsManager.h"
#include "tests/services/analytics/DravTestSupport.h"

namespace services {
namespace {

using engine::LogLevel;
using platform::java::ScriptedOutcome;
using Tracker = DravGameAnalyticsManager;

// Drives the publisher tracker over a scripted Java bridge and checks the id it settles on, the
// calls it sends and the lines it logs. A test scripts Java answers, creates the tracker and runs
// a frame, in which the id lookup makes its first attempt. Until the lookup settles on a real or
// all-zero id, reports are refused with an error. Sent reports are read back from the bridge's
// recorder, and some from tracking.jsonl. Scripts must be in place before the call they are to
// change, and a Java call without a script gives a working answer.
constexpr const char* kZero = "00000000-0000-0000-0000-000000000000";
// Java joins a nested class to its outer class with a dollar sign in the binary name, so scripts
// for getId must use this spelling.
constexpr const char* kInfoClass = "com.google.android.gms.ads.identifier.AdvertisingIdClient$Info";

std::string Prefixed(std::string_view text) { return std::string("[DRAV Analytics] ") + std::string(text); }

class DravTest : public servicestest::ServiceTest {
 protected:
  Tracker& Create(const std::string& name = "Tracker") {
    return engine::Object::Create(name).AddComponent<Tracker>();
  }
  // The id the desktop keeps, made now if need be.
  std::string DesktopId() { return platform::publisher::DesktopAdvertisingId().Current().id; }
  // The searched text stops before the attempt number, so first tries and retries are counted
  // alike.
  int Attempts() const { return log.Count("Attempting to get GAID (attempt"); }
  int Sent(const char* method) { return bridge.recorder().Count(DravTracker::kTrackUtils, method); }
  // With times left at 0 the outcome stays in force for every matching call; a positive number
  // limits it, after which the call answers normally again. The retry tests rely on that limit.
  void Script(const char* className, const char* method, ScriptedOutcome outcome, int times = 0) {
    bridge.scripts().Add(className, method, std::move(outcome), times);
  }
  std::vector<std::string> Errors() const { return log.Of(LogLevel::Error); }
};

// One lookup, settled at the first attempt: a real id or the all-zero one.
struct IdPath {
  const char* name;
  // Runs after the desktop id has been read and before the tracker exists, so the lookup sees the
  // arranged state from its first step.
  std::function<void(platform::java::ScriptedResults&)> arrange;
  bool realId;
  // An empty list is a stricter claim than it looks: the test then demands no error line at all
  // and expects the success line.
  std::vector<const char*> errors;  // among the error lines, prefix added
  const char* debug;                // a debug line that must be there, or nullptr
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure; without
// it, the struct would be shown as raw bytes.
void PrintTo(const IdPath& path, std::ostream* out) { *out << path.name; }

// The parameter comes in through WithParamInterface because DravTest already brings the test base
// class, and TestWithParam would add a second one.
class DravIdPathTest : public DravTest, public ::testing::WithParamInterface<IdPath> {};

const char* const kFailedLookup =
    "Failed to obtain Google Advertising ID. This may affect ad tracking accuracy.";

// The cases walk through the lookup in order: services check, permission check, info object, then
// the id and its limit flag. Each changes one answer and leaves the others working, so the
// expected errors point to a single step.
INSTANTIATE_TEST_SUITE_P(
    Lookups, DravIdPathTest,
    ::testing::Values(
        IdPath{"Available",
               [](platform::java::ScriptedResults&) {},
               true,
               {},
               "Successfully obtained Google Advertising ID: "},
        IdPath{"ServicesUnavailable",
               [](platform::java::ScriptedResults& t) {
                 // The returned code must reappear in the debug line as "error code: 2", which
                 // ties the logged number to the Java answer.
                 t.Add(DravGaidLookup::kGoogleApiAvailability, "isGooglePlayServicesAvailable",
                       ScriptedOutcome::Return(2));
               },
               false,
               {"Google Play Services is not available on this device", kFailedLookup,
                "Please ensure:", "1. Google Play Services is installed and up to date",
                "2. Device has internet connection", "3. App has necessary permissions"},
               "Google Play Services not available, error code: 2"},
        IdPath{
            "AvailabilityCheckRaises",
            [](platform::java::ScriptedResults& t) {
              // The exception comes from getInstance, before any availability code exists. It
              // counts as unavailable, so the exception line is followed by the same errors as a
              // plain refusal.
              t.Add(DravGaidLookup::kGoogleApiAvailability, "getInstance",
                    ScriptedOutcome::Throw("java.lang.IllegalStateException", "binder died"));
            },
            false,
            {"Error checking Google Play Services availability: java.lang.IllegalStateException: binder died",
             "Google Play Services is not available on this device", kFailedLookup},
            nullptr},
        IdPath{"PermissionDenied",
               [](platform::java::ScriptedResults& t) {
                 // Android's PERMISSION_DENIED is -1 and PERMISSION_GRANTED is 0. The denial ends
                 // the lookup with the all-zero id.
                 t.Add(DravGaidLookup::kContextCompat, "checkSelfPermission", ScriptedOutcome::Return(-1));
               },
               false,
               {"Missing AD_ID permission for accessing Google Advertising ID", kFailedLookup},
               "AD_ID permission check result: False"},
        IdPath{"PermissionCheckRaisesCountsAsGranted",
               [](platform::java::ScriptedResults& t) {
                 // Unlike the services check, a permission check that raises does not stop the
                 // lookup: it goes on, obtains the real id and leaves only a debug line.
                 t.Add(DravGaidLookup::kContextCompat, "checkSelfPermission",
                       ScriptedOutcome::Throw("java.lang.SecurityException", "no context"));
               },
               true,
               {},
               "Could not check AD_ID permission, assuming granted: java.lang.SecurityException: no context"},
        IdPath{"NullInfo",
               [](platform::java::ScriptedResults& t) {
                 t.Add(DravGaidLookup::kAdvertisingIdClient, "getAdvertisingIdInfo", ScriptedOutcome::Null());
               },
               false,
               {"AdvertisingIdInfo object is null", kFailedLookup},
               nullptr},
        IdPath{"EmptyId",
               [](platform::java::ScriptedResults& t) {
                 // Here the info object exists but its id is empty, which is reported differently
                 // from the null info object above.
                 t.Add(kInfoClass, "getId", ScriptedOutcome::Return(""));
               },
               false,
               {"Received invalid or null Advertising ID", kFailedLookup},
               nullptr},
        IdPath{"AllZeroIdWithoutTheLimit",
               [](platform::java::ScriptedResults& t) {
                 // The all-zero id is accepted without an error only when the limit flag is set.
                 // With the flag unset it is an invalid answer, although the tracker ends up
                 // holding the same text.
                 t.Add(kInfoClass, "getId", ScriptedOutcome::Return(kZero));
               },
               false,
               {"Received invalid or null Advertising ID", kFailedLookup},
               nullptr},
        IdPath{"NonNetworkExceptionIsNotRetried",
               [](platform::java::ScriptedResults& t) {
                 // The failure kind decides about retrying: this exception settles on the all-zero
                 // id at once, while the IOException in DravRetryTest leads to further attempts.
                 t.Add(DravGaidLookup::kAdvertisingIdClient, "getAdvertisingIdInfo",
                       ScriptedOutcome::Throw("java.lang.IllegalStateException", "bad state"));
               },
               false,
               {"Exception while getting Advertising ID: java.lang.IllegalStateException: bad state",
                kFailedLookup},
               nullptr},
        IdPath{"NoActivity",
               [](platform::java::ScriptedResults&) {
                 // The activity is a static field, so it is set on the class itself instead of
                 // being scripted as a method outcome. Without it the lookup stops with the
                 // services error.
                 platform::java::JavaClass("com.wordwheel.engine.GamePlayer")
                     .SetStatic("currentActivity", nullptr);
               },
               false,
               {"Google Play Services is not available on this device", kFailedLookup},
               nullptr},
        IdPath{"LimitAdTrackingReportsTheAllZeroIdWithoutAnError",
               [](platform::java::ScriptedResults&) {
                 // The unnamed stream is destroyed at the end of this statement, which flushes and
                 // closes the file before the tracker is created and reads it.
                 std::ofstream(engine::Paths::persistentDataPath() + "/" +
                               platform::publisher::DesktopAdvertisingId::kConfigFile)
                     << R"({"limitAdTracking": true})";
               },
               false,
               {},
               "Note: User has enabled 'Limit Ad Tracking'"}),
    [](const ::testing::TestParamInfo<IdPath>& info) { return std::string(info.param.name); });

TEST_P(DravIdPathTest, SettlesAtTheFirstAttemptAfterOneFrame) {
  const IdPath& path = GetParam();
  // Read before arrange, because one case rewrites the desktop provider's config file and the id
  // must be the one from before that.
  const std::string realId = DesktopId();
  path.arrange(bridge.scripts());
  Tracker& tracker = Create();
  EXPECT_FALSE(tracker.IsInitialized());
  EXPECT_EQ(Attempts(), 0) << "the routine waits one frame first";
  Frame();
  EXPECT_TRUE(tracker.IsInitialized());
  EXPECT_EQ(tracker.GAID(), path.realId ? realId : kZero);
  EXPECT_EQ(tracker.PackageName(), kPackage);
  // Listed errors must be present, but others may appear beside them; only an empty list, checked
  // next, rules out every error.
  for (const char* error : path.errors) EXPECT_TRUE(log.HasLine(LogLevel::Error, Prefixed(error))) << error;
  if (path.errors.empty()) {
    EXPECT_EQ(Errors(), std::vector<std::string>{});
  }
  if (path.debug) {
    EXPECT_TRUE(log.Has(Prefixed(path.debug))) << path.debug;
  }
  // A failed lookup is no success, whatever id now stands in.
  const bool failed = !path.errors.empty();
  EXPECT_EQ(log.Has("DRAV Analytics initialized successfully"), !failed);
  // Six seconds is well past the two-second retry wait, so a wrongly scheduled second attempt
  // would have run by now.
  Seconds(6);
  EXPECT_EQ(Attempts(), 1);
  EXPECT_FALSE(log.Has("Retrying"));
}

class DravRetryTest : public DravTest {
 protected:
  // The exception class marks this as a connection failure, whatever the message says. After the
  // given number of failures the lookup answers normally.
  void FailLookups(int times, const char* message = "Connection failure") {
    Script(DravGaidLookup::kAdvertisingIdClient, "getAdvertisingIdInfo",
           ScriptedOutcome::Throw("java.io.IOException", message), times);
  }
};

// The first attempt runs in the first frame, the second after 2 s of game time and the third 2 s
// after that. The checks sit just before or just after those points.
TEST_F(DravRetryTest, AConnectionFailureIsTriedThreeTimesTwoSecondsOfGameTimeApart) {
  FailLookups(3);
  Tracker& tracker = Create();
  Frame();
  EXPECT_EQ(Attempts(), 1);
  EXPECT_FALSE(tracker.IsInitialized());
  EXPECT_TRUE(
      log.HasLine(LogLevel::Error,
                  Prefixed("GAID initialization attempt 1 failed: java.io.IOException: Connection failure")));
  EXPECT_TRUE(log.HasLine(LogLevel::Error, Prefixed("Network connection issue detected. Please check:")));
  EXPECT_TRUE(log.HasLine(LogLevel::Error, Prefixed("3. Device time and date are correct")));
  EXPECT_FALSE(log.Has(kFailedLookup)) << "a raised lookup does not settle on the all-zero id";
  // Between attempts the id is still empty and the tracker not ready, so the report below is
  // refused and never reaches the library.
  EXPECT_EQ(tracker.GAID(), "");
  tracker.TrackGameLevelStart(1);
  EXPECT_EQ(Sent("trackGameLevelStart"), 0);

  // 1.8 s is just short of the wait. The 0.4 s after the pause bring game time to 2.2 s, so the
  // second attempt falls in that last step; the paused 10 s must add nothing.
  Seconds(1.8f);
  EXPECT_EQ(Attempts(), 1);
  // Stopped game time holds the retry back, however many frames pass.
  engine::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(Attempts(), 1);
  engine::Time::SetTimeScale(1);
  Seconds(0.4f);
  EXPECT_EQ(Attempts(), 2);
  Seconds(2.2f);
  EXPECT_EQ(Attempts(), 3);
  // Three attempts give two announcements, because the last failure has no retry to announce.
  EXPECT_EQ(log.Count("Retrying GAID initialization in 2 seconds..."), 2);
  EXPECT_TRUE(log.HasLine(LogLevel::Error, Prefixed("Failed to initialize GAID after all retries")));
  EXPECT_TRUE(log.HasLine(
      LogLevel::Error, Prefixed("DRAV Analytics will use invalid GAID which may affect tracking accuracy")));
  // Giving up still makes the tracker ready, with the all-zero id, so later reports are no longer
  // refused for want of an id. The success line must stay absent all the same.
  EXPECT_TRUE(tracker.IsInitialized());
  EXPECT_EQ(tracker.GAID(), kZero);
  EXPECT_FALSE(log.Has("initialized successfully"));
  // Longer than two more waits, so a fourth attempt would show.
  Seconds(5);
  EXPECT_EQ(Attempts(), 3);
}

TEST_F(DravRetryTest, ALaterAttemptThatSucceedsKeepsTheRealId) {
  const std::string realId = DesktopId();
  FailLookups(1, "timeout talking to the service");  // "IOException" in the class name is enough
  Tracker& tracker = Create();
  Frame();
  // One wait of 2 s passes within these 2.2 s. The single scripted failure is used up by then, so
  // the second lookup gets the desktop's id.
  Seconds(2.2f);
  EXPECT_EQ(Attempts(), 2);
  EXPECT_TRUE(tracker.IsInitialized());
  EXPECT_EQ(tracker.GAID(), realId);
  EXPECT_TRUE(log.Has("DRAV Analytics initialized successfully"));
  EXPECT_FALSE(log.Has("after all retries"));
}

class DravReportTest : public DravTest {
 protected:
  // Uses EXPECT because a fatal ASSERT needs a function returning void, and this one returns the
  // tracker.
  Tracker& Ready() {
    Tracker& tracker = Create();
    Frame();
    EXPECT_TRUE(tracker.IsInitialized());
    return tracker;
  }
  // Gives one recorded call's arguments as text. With too few calls it returns "none", so a
  // comparison fails readably instead of reading past the end.
  std::string Args(const char* method, int index = 0) {
    auto calls = bridge.recorder().Calls(DravTracker::kTrackUtils, method);
    return index < static_cast<int>(calls.size()) ? platform::java::ArgsToString(calls[index].args) : "none";
  }
};

// No frame runs here, so the id step has not happened when the reports are made.
TEST_F(DravReportTest, BeforeTheIdStepReportsAreRefusedWithAnErrorEvenWithDebugLogsOff) {
  Tracker& tracker = Create();
  tracker.SetEnableDebugLogs(false);
  // Drops what creation and the switch itself logged, so the lines counted below come from the
  // three reports alone.
  log.Clear();
  tracker.TrackGameLevelStart(1);
  tracker.TrackGameLevelSuccessful("1");
  tracker.TrackAdExposeRevenue(Tracker::AdSDK::DRAV, Tracker::AdFormat::Banner, "b", 0,
                               Tracker::Currency::USD);
  // Each refused report logs its own error, and the debug switch does not silence it.
  EXPECT_EQ(Errors(), std::vector<std::string>(3, Prefixed("DRAV Analytics not initialized")));
  EXPECT_TRUE(log.Of(LogLevel::Debug).empty());
  EXPECT_EQ(Sent("trackGameLevelStart") + Sent("trackGameLevelSuccessful") + Sent("trackAdExposeRevenue"), 0);
}

// A level may be given as a number or as text, and both reach the library as text: 12 and "12"
// produce identical arguments.
TEST_F(DravReportTest, LevelReportsCarryThePackageTheIdAndTheLevelText) {
  const std::string id = DesktopId();
  Tracker& tracker = Ready();
  tracker.TrackGameLevelStart(12);
  tracker.TrackGameLevelSuccessful("12");
  tracker.TrackGameLevelFailed(3);
  const std::string expected = fmt::format("(\"{}\", \"{}\", \"12\")", kPackage, id);
  EXPECT_EQ(Args("trackGameLevelStart"), expected);
  EXPECT_EQ(Args("trackGameLevelSuccessful"), expected);
  EXPECT_EQ(Args("trackGameLevelFailed"), fmt::format("(\"{}\", \"{}\", \"3\")", kPackage, id));
  EXPECT_TRUE(log.Has(Prefixed("Tracking Game Level Start - Level: 12")));
  EXPECT_TRUE(log.Has(Prefixed("Game level start tracked successfully")));
  EXPECT_TRUE(log.Has(Prefixed("Game level successful tracked successfully")));
  EXPECT_TRUE(log.Has(Prefixed("Tracking Game Level Failed - Level: 3")));
  // The tracking file gains one line per report, so the start, success and failure above make
  // three.
  std::ifstream in(dir / "tracking.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 3);
}

// The library expects package, id, revenue, currency, format, placement and SDK, in that order.
// Several of these are plain strings, so a swap would compile and only a check like this would
// show it.
TEST_F(DravReportTest, ExposuresSendTheLibrarysArgumentOrderAndTexts) {
  const std::string id = DesktopId();
  Tracker& tracker = Ready();
  tracker.TrackAdExposeRevenue(Tracker::AdSDK::DRAV, Tracker::AdFormat::AppOpen, "open-7", 0,
                               Tracker::Currency::USD);
  // This shortcut takes neither SDK nor currency and fills in Admob and Micro_USD itself, so 1500
  // goes out unconverted as micro-units.
  tracker.TrackAdmobAdRevenue(Tracker::AdFormat::Rewarded, "rw-1", 1500);
  EXPECT_EQ(Args("trackAdExposeRevenue", 0),
            fmt::format("(\"{}\", \"{}\", 0, \"USD\", \"App Open\", \"open-7\", \"DRAV\")", kPackage, id));
  EXPECT_EQ(
      Args("trackAdExposeRevenue", 1),
      fmt::format("(\"{}\", \"{}\", 1500, \"Micro_USD\", \"Rewarded\", \"rw-1\", \"Admob\")", kPackage, id));
  EXPECT_TRUE(
      log.Has(Prefixed("Tracking Ad Expose Revenue - SDK: DRAV, Format: App Open, Placement: open-7, "
                       "Revenue: 0, Currency: USD")));
  EXPECT_TRUE(log.Has(Prefixed("Ad expose revenue tracked successfully")));
}

TEST_F(DravReportTest, AFailingJavaCallIsLoggedAndNeverReachesTheCaller) {
  Tracker& tracker = Ready();
  // The star matches every method of the class, so this one script makes all four reports below
  // fail.
  Script(DravTracker::kTrackUtils, "*", ScriptedOutcome::Throw("java.io.IOException", "upload failed"));
  tracker.TrackGameLevelStart(1);
  tracker.TrackGameLevelSuccessful(1);
  tracker.TrackGameLevelFailed(1);
  tracker.TrackAdExposeRevenue(Tracker::AdSDK::Max, Tracker::AdFormat::Native, "n", 2,
                               Tracker::Currency::USD);
  for (const char* what : {"Failed to track game level start: ", "Failed to track game level successful: ",
                           "Failed to track game level failed: ", "Failed to track ad expose revenue: "})
    EXPECT_TRUE(
        log.HasLine(LogLevel::Error, Prefixed(std::string(what) + "java.io.IOException: upload failed")))
        << what;
  // The success line must depend on the Java call returning, not merely on the report having been
  // tried.
  EXPECT_FALSE(log.Has("tracked successfully"));
}

TEST_F(DravReportTest, TheTextsOfEachEnumerationAndOfNumbersOutsideIt) {
  using F = Tracker::AdFormat;
  using C = Tracker::Currency;
  using S = Tracker::AdSDK;
  // 5 and -1 lie outside the enumeration and fall back to the text of entry 0.
  const std::pair<int, const char*> formats[] = {{0, "Interstitial"}, {1, "Rewarded"}, {2, "Banner"},
                                                 {3, "App Open"},     {4, "Native"},   {5, "Interstitial"},
                                                 {-1, "Interstitial"}};
  for (auto [n, text] : formats) EXPECT_EQ(DravTracker::FormatText(static_cast<F>(n)), text) << n;
  // 3 is outside the enumeration and falls back to USD, the text of entry 0.
  const std::pair<int, const char*> currencies[] = {
      {0, "USD"}, {1, "USD_Cent"}, {2, "Micro_USD"}, {3, "USD"}};
  for (auto [n, text] : currencies) EXPECT_EQ(DravTracker::CurrencyText(static_cast<C>(n)), text) << n;
  // SDKs differ from the two lists above: 3 gives "Other", not the text of entry 0.
  const std::pair<int, const char*> sdks[] = {{0, "Max"}, {1, "Admob"}, {2, "DRAV"}, {3, "Other"}};
  for (auto [n, text] : sdks) EXPECT_EQ(DravTracker::SdkText(static_cast<S>(n)), text) << n;
}

// Revenue becomes a whole number by dropping the fraction: 12.9 gives 12 and -3.7 gives -3, where
// rounding down would give -4. An "estimated" value is first divided by 1000, so 12900 becomes
// 12.9 and then 12, and an "unknown" one counts as 0. 1e12 is held at the largest 32-bit value and
// a NaN becomes 0, because converting either directly to int is undefined in C++.
TEST_F(DravReportTest, ImpressionRevenueByItsPrecision) {
  struct Case {
    double revenue;
    const char* precision;
    int sent;
  };
  const Case cases[] = {
      {12.9, "exact", 12},         {12.9, "undefined", 12},   {12.9, "publisher_defined", 12},
      {12900, "estimated", 12},    {12.9, "unknown", 0},      {-3.7, "exact", -3},
      {1e12, "exact", 2147483647}, {std::nan(""), "exact", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Tracker::ImpressionRevenue(c.revenue, c.precision), c.sent) << c.revenue << " " << c.precision;
  Tracker& tracker = Ready();
  // The same conversion through the full path: 12900 arrives as 12, labelled USD and Max.
  tracker.ReportImpressionRevenue(Tracker::AdFormat::Banner, "unit-1", 12900, "estimated");
  EXPECT_EQ(Args("trackAdExposeRevenue"),
            fmt::format("(\"{}\", \"{}\", 12, \"USD\", \"Banner\", \"unit-1\", \"Max\")", kPackage,
                        tracker.GAID()));
  EXPECT_TRUE(log.Has(Prefixed("Report Revenue")));
}

// The package is looked up for each report, not fixed when the id is settled, so a change applies
// from the next report on.
TEST_F(DravReportTest, SetPackageNameChangesWhatReportsCarry) {
  Tracker& tracker = Ready();
  tracker.SetPackageName("com.example.other");
  EXPECT_TRUE(log.Has(Prefixed("Package name updated to: com.example.other")));
  tracker.TrackGameLevelStart(2);
  EXPECT_EQ(Args("trackGameLevelStart").rfind("(\"com.example.other\", ", 0), 0u)
      << Args("trackGameLevelStart");
}

TEST_F(DravReportTest, NoLogLineHoldsTheFullAdvertisingId) {
  const std::string id = DesktopId();
  // A library whose failure quotes the id it was given.
  Tracker& tracker = Ready();
  // Fails once, and only for the failed-level report; the start and exposure reports go through,
  // so the search below covers success lines as well.
  Script(DravTracker::kTrackUtils, "trackGameLevelFailed",
         ScriptedOutcome::Throw("java.lang.IllegalArgumentException", "bad gaid " + id), 1);
  tracker.TrackGameLevelStart(1);
  tracker.TrackGameLevelFailed(1);
  tracker.TrackAdExposeRevenue(Tracker::AdSDK::DRAV, Tracker::AdFormat::Rewarded, "r", 0,
                               Tracker::Currency::USD);
  // Without the real id in the tracker, the search below would find nothing and pass for the wrong
  // reason.
  ASSERT_EQ(tracker.GAID(), id);
  EXPECT_TRUE(log.Has("Successfully obtained Google Advertising ID: " + DravTracker::MaskGAID(id)));
  // Only the id inside the Java message is replaced by its masked form; the words around it stay
  // readable.
  EXPECT_TRUE(log.Has("bad gaid " + DravTracker::MaskGAID(id)));
  for (auto& [level, line] : log.All()) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

// An id the store services hand out though the player limits ad tracking: the tracker reports
// the all-zero id, to the library and in its file, and the real one reaches no log.
TEST_F(DravReportTest, AScriptedRealIdWithTheLimitSetReportsTheAllZeroId) {
  const std::string real = "7c4e91d2-35ab-4f60-9e1c-2b8d5a0f3e47";
  Script(kInfoClass, "getId", ScriptedOutcome::Return(real));
  // The limit flag outranks a usable id: getId still answers with the real one, and the tracker
  // must discard it.
  Script(kInfoClass, "isLimitAdTrackingEnabled", ScriptedOutcome::Return(true));
  Tracker& tracker = Ready();
  EXPECT_EQ(tracker.GAID(), kZero);
  tracker.TrackGameLevelStart(4);
  tracker.TrackAdExposeRevenue(Tracker::AdSDK::DRAV, Tracker::AdFormat::Rewarded, "r", 0,
                               Tracker::Currency::USD);
  EXPECT_EQ(Args("trackGameLevelStart"), fmt::format("(\"{}\", \"{}\", \"4\")", kPackage, kZero));
  EXPECT_NE(Args("trackAdExposeRevenue").find(kZero), std::string::npos);
  std::ifstream in(dir / "tracking.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    // The all-zero id must be there as the gaid field, so a line that merely dropped the id would
    // fail too.
    EXPECT_NE(line.find(std::string("\"gaid\":\"") + kZero + "\""), std::string::npos) << line;
    // Searching for the first group alone also catches an id written in part.
    EXPECT_EQ(line.find("7c4e"), std::string::npos) << line;
  }
  // The loop would pass on an empty file, so the count proves that both reports were written.
  EXPECT_EQ(lines, 2);
  // A middle group is searched for at every log level, so even a partly masked form that kept this
  // group would fail.
  for (auto& [level, line] : log.All()) EXPECT_EQ(line.find("91d2"), std::string::npos) << line;
}

// Every spelling of the id that a Java message may quote is masked from the moment the id is
// read: before it is cached (the next call of the lookup raises, quoting it), in upper case and
// without its dashes (the library echoing it).
struct Quote {
  const char* name;
  const char* className;
  const char* method;
  const char* message;  // "{}": the id, "{U}": in upper case, "{B}": without dashes
};

class DravQuoteTest : public DravReportTest, public ::testing::WithParamInterface<Quote> {};

// The first two cases raise inside the lookup, after getId has handed out the id; the rest raise
// in a report, once the tracker holds it. The last quotes two spellings in one message, so masking
// only the first match would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Quotes, DravQuoteTest,
    ::testing::Values(
        Quote{"RaisedBeforeTheIdIsCached", kInfoClass, "isLimitAdTrackingEnabled", "info for {} is stale"},
        Quote{"RaisedInUpperCaseBeforeTheIdIsCached", kInfoClass, "isLimitAdTrackingEnabled", "stale {U}"},
        Quote{"EchoedInUpperCase", DravTracker::kTrackUtils, "trackGameLevelStart", "bad gaid {U}"},
        Quote{"EchoedWithoutDashes", DravTracker::kTrackUtils, "trackGameLevelStart", "bad gaid {B}"},
        Quote{"EchoedTwiceMixed", DravTracker::kTrackUtils, "trackAdExposeRevenue", "{U} != {}"}),
    [](const ::testing::TestParamInfo<Quote>& info) { return std::string(info.param.name); });

TEST_P(DravQuoteTest, NoLogLineHoldsTheAdvertisingIdInAnySpelling) {
  const Quote& quote = GetParam();
  // A fresh id per case: an id concealed by an earlier case must not hide a fault here.
  const std::string id = platform::publisher::DesktopAdvertisingId::NewUuid();
  std::string upper = id, bare;
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char c : id)
    if (c != '-') bare += c;
  std::string message = quote.message;
  // Each mark is replaced until none is left. The loop ends because the inserted ids contain no
  // braces and so cannot form a new mark.
  for (auto [mark, text] : {std::pair<std::string, std::string>{"{U}", upper}, {"{B}", bare}, {"{}", id}})
    for (auto at = message.find(mark); at != std::string::npos; at = message.find(mark))
      message.replace(at, mark.size(), text);

  // Hands out the fresh id in place of the desktop's stored one, so the quoted message and the
  // tracker's id agree.
  Script(kInfoClass, "getId", ScriptedOutcome::Return(id));
  Script(quote.className, quote.method, ScriptedOutcome::Throw("java.lang.IllegalStateException", message),
         1);
  Tracker& tracker = Create();
  Frame();
  // Both reports are made in every case, since the scripted failure may sit in either of them.
  tracker.TrackGameLevelStart(1);
  tracker.TrackAdExposeRevenue(Tracker::AdSDK::DRAV, Tracker::AdFormat::Rewarded, "r", 0,
                               Tracker::Currency::USD);
  EXPECT_TRUE(log.Has("IllegalStateException")) << "the scripted failure was logged";
  // Covers all three spellings at every level, not just the error line carrying the Java message.
  for (auto& [level, line] : log.All())
    for (const std::string& spelling : {id, upper, bare})
      EXPECT_EQ(line.find(spelling), std::string::npos) << line;
}

class DravInstanceTest : public DravTest {};

// Instance() creates the tracker on demand, while Existing() only looks and may give null. The
// object must also survive a scene change, or the id would have to be looked up again.
TEST_F(DravInstanceTest, InstanceMakesOneKeptTrackerWhoseFirstReportIsRefused) {
  engine::SceneManager::Register(1, "Game", [](engine::Scene&) {});
  EXPECT_EQ(Tracker::Existing(), nullptr);
  Tracker& tracker = Tracker::Instance();
  EXPECT_EQ(tracker.gameObject().name(), "DravGameAnalyticsManager");
  EXPECT_EQ(&Tracker::Instance(), &tracker);
  // Existing() hands out the shared reporting object, not the component, so it is compared with
  // the component's Tracker().
  EXPECT_EQ(Tracker::Existing(), tracker.Tracker());
  tracker.TrackGameLevelStart(1);  // the play screen's first report of the run
  EXPECT_TRUE(log.HasLine(LogLevel::Error, Prefixed("DRAV Analytics not initialized")));
  Frame();
  engine::SceneManager::LoadScene(1);
  // A Ref turns false once its object is destroyed, as the next test shows, so this detects a
  // tracker lost in the scene change.
  engine::Ref<Tracker> kept = tracker;
  ASSERT_TRUE(kept);
  EXPECT_EQ(&Tracker::Instance(), &tracker);
  Tracker::Instance().TrackGameLevelStart(2);
  // One call and not two: the refused first report is dropped, not queued until the tracker is
  // ready.
  EXPECT_EQ(Sent("trackGameLevelStart"), 1);
}

TEST_F(DravInstanceTest, ASecondTrackerDestroysItselfAndLeavesTheFirstRegistered) {
  Tracker& first = Create("First");
  // Held as a Ref because this component destroys itself, and a plain reference would be left
  // dangling.
  engine::Ref<Tracker> second = Create("Second");
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(&Tracker::Instance(), &first);
  EXPECT_EQ(Tracker::Existing(), first.Tracker());
  EXPECT_EQ(Attempts(), 1) << "only the registered tracker looks the id up";
}

// Component and reporting object have separate lifetimes: destroying the first must clear the
// registration even while someone still holds the second.
TEST_F(DravInstanceTest, ADestroyedTrackerLeavesNoInstanceBehind) {
  Tracker& first = Create();
  std::shared_ptr<DravTracker> held = Tracker::Existing();
  engine::Object::DestroyImmediate(&first.gameObject());
  // The held pointer keeps the reporting object alive, so null here comes from unregistering it
  // and not from its last owner going away.
  EXPECT_EQ(Tracker::Existing(), nullptr);
  held->TrackGameLevelStart("1");  // a holder keeps the reporting side alive: refused, not a crash
  EXPECT_TRUE(log.Has("DRAV Analytics not initialized"));
  // After the destruction Instance() must build and register a new tracker instead of returning
  // the dead one.
  Tracker& next = Tracker::Instance();
  EXPECT_EQ(Tracker::Existing(), next.Tracker());
}

}  // namespace
}  // namespace services
