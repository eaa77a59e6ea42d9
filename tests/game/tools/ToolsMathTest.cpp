// The arithmetic helpers: Bezier points and length, Clamp, Remap, LinearRemap, the channel order
// of AlphaColor, and the time stamps and day test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/DateTime.h"
#include "game/tools/CommonTools.h"
#include "game/tools/MyTools.h"

namespace game {
namespace {

using Assets::Scripts::Common::CommonTools;
using engine::Vector3;

// Checks the arithmetic helpers against results worked out by hand, partly as tables of inputs and
// answers walked by one loop. Vectors are compared component by component within 1e-5 to allow for
// float rounding, while integers and colours must match exactly. The time stamp tests run once per
// zone offset listed at the end: the fixture sets that offset before each body and clears it
// afterwards, because it is shared by the whole process and would otherwise reach later tests.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(ToolsMathTest, BezierPoints) {
  const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 1}, p3{4, 0, 2};
  ExpectNear(MyTools::Bezier_2(p0, p1, p2, 0), p0);
  ExpectNear(MyTools::Bezier_2(p0, p1, p2, 1), p2);
  ExpectNear(MyTools::Bezier_2(p0, p1, p2, 0.5f), {1.25f, 1.5f, 0.25f});  // p0/4 + p1/2 + p2/4
  ExpectNear(MyTools::Bezier_3(p0, p1, p2, p3, 0), p0);
  ExpectNear(MyTools::Bezier_3(p0, p1, p2, p3, 1), p3);
  ExpectNear(MyTools::Bezier_3(p0, p1, p2, p3, 0.5f), {2, 1.5f, 0.625f});  // (p0 + 3p1 + 3p2 + p3) / 8
  // At t = 2 the weights are 1, -4 and 4, so x = -4 * 1 + 4 * 3 = 8, y = -8 + 8 = 0 and z = 4; a
  // clamped t would give p2.
  ExpectNear(MyTools::Bezier_2(p0, p1, p2, 2), {8, 0, 4});                 // t is not clamped
}

TEST(ToolsMathTest, BezierLengthLeavesTheLastStretchOut) {
  // Evenly spaced control points on a line reduce the curve to x = 4t, so equal steps of t cover
  // equal lengths and the answers are exact.
  const Vector3 a{0, 0, 0}, b{4.0f / 3, 0, 0}, c{8.0f / 3, 0, 0}, d{4, 0, 0};
  struct Case {
    int n;
    float length;
  };
  // With n pieces the sum stops one short, giving 4 * (n - 1) / n: 3 for n = 4, 3.5 for n = 8, 0
  // for n = 1. Zero and negative n also give 0.
  const Case cases[] = {{4, 3}, {2, 2}, {8, 3.5f}, {1, 0}, {0, 0}, {-3, 0}};
  for (const Case& c_ : cases)
    EXPECT_NEAR(MyTools::Bezier3Length(a, b, c, d, c_.n), c_.length, 1e-5f) << c_.n;
  // A curved path is longer than its chord.
  EXPECT_GT(MyTools::Bezier3Length(a, {0, 4, 0}, {4, 4, 0}, d, 100), 5.0f);
}

TEST(ToolsMathTest, Clamp) {
  struct Case {
    int val, min, max, result;
  };
  const Case cases[] = {
      {5, 0, 3, 3}, {-1, 0, 3, 0}, {0, 0, 3, 0},
      {2, 0, 3, 2}, {3, 0, 3, 3},  {7, 5, 2, 2},  // min above max: max above max ...
      {1, 5, 2, 5},                               // ... min for every other value
  };
  for (const Case& c : cases) EXPECT_EQ(CommonTools::Clamp(c.val, c.min, c.max), c.result) << c.val;
}

TEST(ToolsMathTest, RemapAndLinearRemap) {
  struct Case {
    bool linear;
    float in, a, b, c, d, result;
  };
  // Both functions hold the result at the output's ends. The LinearRemap rows also reverse the
  // ranges: 0.25 on 1..0 lies 0.75 of the way along, giving 75 on 0..100 and 25 on 100..0.
  const Case cases[] = {
      {false, 0.5f, 0, 1, 10, 20, 15}, {false, -1, 0, 1, 10, 20, 10},   {false, 3, 0, 1, 10, 20, 20},
      {false, 2, 2, 2, 10, 20, 10},  // at inMin even when the range is empty
      {false, 2.5f, 2, 2, 10, 20, 20}, {true, 0.25f, 1, 0, 0, 100, 75}, {true, 2, 0, 1, 100, 0, 0},
      {true, 0.25f, 0, 1, 100, 0, 75}, {true, -5, 0, 1, 100, 0, 100},   {true, 0.25f, 1, 0, 100, 0, 25},
      {true, 0.5f, 0, 1, 0, 100, 50},  {true, 5, 1, 0, 100, 0, 100},    {true, -5, 1, 0, 0, 100, 100},
  };
  for (const Case& c : cases) {
    const float r = c.linear ? CommonTools::LinearRemap(c.in, c.a, c.b, c.c, c.d)
                             : CommonTools::Remap(c.in, c.a, c.b, c.c, c.d);
    EXPECT_FLOAT_EQ(r, c.result) << (c.linear ? "LinearRemap " : "Remap ") << c.in << " " << c.a << " " << c.b
                                 << " " << c.c << " " << c.d;
  }
}

TEST(ToolsMathTest, AlphaColorExchangesGreenAndBlue) {
  // The input's alpha of 1 is dropped for the second argument, 0.4.
  const engine::Color c = CommonTools::AlphaColor({0.1f, 0.2f, 0.3f, 1}, 0.4f);
  EXPECT_EQ(c, (engine::Color{0.1f, 0.3f, 0.2f, 0.4f}));
}

class TimeStampTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { engine::DateTime::SetLocalOffsetMinutes(GetParam()); }
  void TearDown() override { engine::DateTime::ClearLocalOffset(); }
};

TEST_P(TimeStampTest, StampsCountFromTheLocalEpoch) {
  EXPECT_EQ(CommonTools::DefaultTimeStamp(), 0);
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{86'399}, std::int64_t{1'798'000'000},
                         std::int64_t{-3600}})
    EXPECT_EQ(CommonTools::ConvertTimeStamp(CommonTools::ConvertDateTime(n)), n) << n;
  // The epoch's wall clock is 1970-01-01 00:00 UTC seen from this zone.
  const engine::DateTime epoch = CommonTools::DefaultDateTime();
  // West of UTC the epoch falls on 31 December, so a day is taken off: for -480 the clock reads
  // 16:00, and 960 - 1440 = -480.
  EXPECT_EQ(epoch.hour * 60 + epoch.minute + (epoch.day == 31 ? -24 * 60 : 0), GetParam());
  // Whole seconds, truncated toward zero.
  engine::DateTime t = CommonTools::ConvertDateTime(10);
  // Rounding 10.9 s would give 11, so this tells truncation from rounding.
  t.millisecond = 900;
  EXPECT_EQ(CommonTools::ConvertTimeStamp(t), 10);
}

TEST_P(TimeStampTest, SameDayIgnoresTheTimeOfDay) {
  auto at = [](int day, int hour, int minute) {
    engine::DateTime t = CommonTools::ConvertDateTime(0);
    t.year = 2026, t.month = 12, t.day = day, t.hour = hour, t.minute = minute;
    return t;
  };
  EXPECT_FALSE(CommonTools::IsSameDay(at(27, 23, 59), at(28, 0, 1)));
  EXPECT_TRUE(CommonTools::IsSameDay(at(27, 0, 0), at(27, 23, 59)));
}

// Offsets in minutes: UTC itself, 5:30 ahead and 8 hours behind. The negative one is needed to
// reach the 31 December case.
INSTANTIATE_TEST_SUITE_P(Zones, TimeStampTest, ::testing::Values(0, 330, -480));

// The system's zone with summer time (an hour more from the last Sunday of March to the last of
// October): a stamp counts wall-clock seconds from the winter epoch, in summer as in winter.
TEST(SummerTimeStampTest, AStampInSummerKeepsTheEpochsWallClock) {
  const char* saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ::tzset();
  struct Case {
    const char* when;
    std::int64_t stamp;  // seconds from the epoch's wall clock, 01:00 local
    int hour;            // of the wall clock the stamp stands for
  } cases[] = {{"winter", 1'768'478'400, 13}, {"summer", 1'782'907'200, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    const engine::DateTime t = CommonTools::ConvertDateTime(c.stamp);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(CommonTools::ConvertTimeStamp(t), c.stamp);
  }
  if (saved) ::setenv("TZ", before.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace game
