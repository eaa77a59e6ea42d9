// Application links, device facts, the random source and injectable dates.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Puts a recorder in place of the real opener, so no link leaves the test and the list shows what
// would have been opened.
class OpenUrlTest : public ::testing::Test {
 protected:
  OpenUrlTest() {
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The recorder captures this fixture by pointer, so it must be taken out before the object is
  // gone.
  ~OpenUrlTest() override { Application::SetUrlOpener(nullptr); }
  std::vector<std::string> opened;
};

TEST_F(OpenUrlTest, OnlyWebAndMailLinksReachTheOpener) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"mailto:support@example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"", false},
      {"https://", false},
      {"https://example.com/\nrm -rf /", false},
      {"example.com", false},
      {"-https://x", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
    // A refused link must not reach the opener at all, which the false result alone would not
    // show.
    EXPECT_EQ(opened.size(), c.accepted ? 1u : 0u) << c.url;
  }
}

TEST(SystemInfoTest, DefaultsOverridesAndReset) {
  // The overrides are shared by the whole process, so values left by another test have to go
  // first.
  SystemInfo::Reset();
  EXPECT_EQ(SystemInfo::deviceModel(), "Desktop");
  EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Desktop);
  // rfind with start 0 can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux ", 0), 0u) << SystemInfo::operatingSystem();
  EXPECT_EQ(SystemInfo::region().size(), 2u);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier().size(), 32u);
  // Two calls must agree: the identifier is not made afresh for each request.
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), SystemInfo::deviceUniqueIdentifier());

  SystemInfo::SetDeviceModel("Zelvane Z1");
  SystemInfo::SetOperatingSystem("Android OS 8.0.0 / API-26");
  SystemInfo::SetRegion("BR");
  SystemInfo::SetDeviceType(DeviceType::Handheld);
  EXPECT_EQ(SystemInfo::deviceModel(), "Zelvane Z1");
  EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 8.0.0 / API-26");
  EXPECT_EQ(SystemInfo::region(), "BR");
  EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Handheld);
  SystemInfo::Reset();
  EXPECT_EQ(SystemInfo::deviceModel(), "Desktop");
  EXPECT_NE(SystemInfo::region(), "BR");
}

TEST(RandomTest, SeedRepeatsTheSequenceAndRangesKeepTheirBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  // The repeat holds for the same calls in the same order; another draw in between would shift the
  // rest.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6) << "max is exclusive";
    seen.insert(v);
    // The float range may return its upper bound, unlike the integer one above.
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // 3, 4 and 5. With 2000 draws a missing value is practically impossible by chance.
  EXPECT_EQ(seen.size(), 3u);
  // An empty or reversed integer range gives the first argument and no error.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

// The clock and the zone are static. The destructor resets them even when a failed ASSERT ends a
// test early.
class DateTimeTest : public ::testing::Test {
 protected:
  ~DateTimeTest() override {
    DateTime::SetNowProvider(nullptr);
    DateTime::ClearLocalOffset();
  }
};

TEST_F(DateTimeTest, InjectedClockAndZoneGiveLocalAndUtcFields) {
  // 2026-12-27 12:00:00.250 UTC
  const std::int64_t ms = 1798372800250;
  DateTime::SetNowProvider([=] { return ms; });
  // The offset is in minutes east of UTC: 480 turns 12:00 into 20:00, while the instant behind
  // both stays the same.
  DateTime::SetLocalOffsetMinutes(8 * 60);
  DateTime utc = DateTime::UtcNow();
  EXPECT_EQ(utc.year, 2026);
  EXPECT_EQ(utc.month, 12);
  EXPECT_EQ(utc.day, 27);
  EXPECT_EQ(utc.hour, 12);
  EXPECT_EQ(utc.millisecond, 250);
  EXPECT_EQ(utc.ToIso8601Utc(), "2026-12-27T12:00:00.250Z");
  DateTime local = DateTime::Now();
  EXPECT_EQ(local.hour, 20);
  EXPECT_EQ(local.UnixMs(), ms);
  EXPECT_EQ(local.ToString(), "2026-12-27 20:00:00");
  EXPECT_EQ(local.ToIso8601Utc(), "2026-12-27T12:00:00.250Z");
  // 27 December is the fourth day before the last of a 365-day year, thus day 361.
  EXPECT_EQ(local.ToString("%A %j"), "Sunday 361");

  DateTime::SetLocalOffsetMinutes(-5 * 60);
  // The second argument asks for local fields: midnight UTC less 5 hours is 19:00 on the day
  // before.
  DateTime early = DateTime::FromUnixMs(0, true);
  EXPECT_EQ(early.ToString(), "1969-12-31 19:00:00");
  EXPECT_EQ(early.UnixMs(), 0);
  // Times before 1970 round down, not towards zero: -1 ms is second -1 plus 999 ms.
  DateTime before = DateTime::FromUnixMs(-1, false);
  EXPECT_EQ(before.ToString("%Y-%m-%d %H:%M:%S"), "1969-12-31 23:59:59");
  EXPECT_EQ(before.millisecond, 999);
}

TEST_F(DateTimeTest, FieldsSetByHandDecideTheInstant) {
  DateTime::SetLocalOffsetMinutes(60);
  DateTime d = DateTime::FromUnixMs(0, true);
  d.day += 1;  // 1970-01-02 01:00 local
  // The instant is worked out from the fields as they are now. 01:00 at one hour east is midnight
  // UTC, exactly 24 * 3600 * 1000 ms after the start.
  EXPECT_EQ(d.UnixMs(), 86'400'000);
}

TEST(ApplicationTest, DevelopmentSwitchAndIdentity) {
  // The switch is shared by the whole process; the test ends with it off.
  Application::SetDevelopmentBuild(true);
  EXPECT_TRUE(Application::isDevelopmentBuild());
  Application::SetDevelopmentBuild(false);
  EXPECT_FALSE(Application::isDevelopmentBuild());
  EXPECT_FALSE(Application::identifier().empty());
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::isQuitting()) << "no engine: nothing is quitting";
}

}  // namespace
