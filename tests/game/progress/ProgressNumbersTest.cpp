// The numbers behind the theme progress bar and the claim page's flight: what a level end counts
// in its theme, what the bar shows before and after, when the theme is complete, and the curve
// the theme picture flies along.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/progress/GetTheme.h"
#include "game/progress/ProgressCtrl.h"

namespace {

using game::GetTheme;
using game::ProgressCtrl;

TEST(ProgressNumbersTest, ALevelEndCountsItsLevelInTheTheme) {
  struct Case {
    const char* what;
    int level, count, unlockLevel;  // unlockLevel: the stored base plus the count
    int done;
    float from, to;
    bool complete;
  } cases[] = {
      {"first level of a 5-level theme", 1, 5, 5, 1, 0.0f, 0.2f, false},
      {"its last level", 5, 5, 5, 5, 0.8f, 1.0f, true},
      {"second theme, first level", 11, 10, 20, 1, 0.0f, 0.1f, false},
      {"past the count (a stop between level and theme)", 11, 10, 10, 11, 1.0f, 1.0f, true},
      {"a theme without levels", 3, 0, 0, 3, 1.0f, 1.0f, true},
      {"a level below the theme's base", 10, 10, 20, 0, 0.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgressCtrl::Progress p = ProgressCtrl::Of(c.level, c.count, c.unlockLevel);
    EXPECT_EQ(p.done, c.done);
    EXPECT_EQ(p.count, c.count);
    EXPECT_FLOAT_EQ(p.from, c.from);
    EXPECT_FLOAT_EQ(p.to, c.to);
    EXPECT_EQ(p.complete, c.complete);
  }
}

TEST(ProgressNumbersTest, TheCountTextStaysWithinTheTheme) {
  struct Case {
    int done, count;
    const char* text;
  } cases[] = {{0, 5, "0/5"}, {5, 5, "5/5"}, {11, 10, "10/10"}, {-1, 10, "0/10"}, {3, 0, "0/0"}};
  for (const Case& c : cases) EXPECT_EQ(ProgressCtrl::ProgressText(c.done, c.count), c.text) << c.done;
}

TEST(ProgressNumbersTest, TheFlightHasThirtyPointsEndingShortOfTheTarget) {
  engine::Engine engine;
  engine::Object& mid = engine::Object::Create("Mid");
  engine::Object& target = engine::Object::Create("Target");
  mid.transform().SetPosition({10, 10, 0});
  target.transform().SetPosition({20, 0, 0});
  const engine::Vector3 start{0, 0, 0};
  const auto points = GetTheme::FlightPoints(start, mid.transform(), target.transform());
  ASSERT_EQ(points.size(), 30u);
  EXPECT_EQ(points.front(), start);
  const engine::Vector3 last = GetTheme::BezierMath::Bezier_2(start, {10, 10, 0}, {20, 0, 0}, 29.0f / 30.0f);
  EXPECT_NEAR(points.back().x, last.x, 1e-4);
  EXPECT_NEAR(points.back().y, last.y, 1e-4);
  EXPECT_LT(points.back().x, 20.0f) << "short of the end point";
  // Nested interpolation: at the middle, a quarter of each end and half the control point.
  const engine::Vector3 half = GetTheme::BezierMath::Bezier_2(start, {10, 10, 0}, {20, 0, 0}, 0.5f);
  EXPECT_NEAR(half.x, 10, 1e-4);
  EXPECT_NEAR(half.y, 5, 1e-4);
}

}  // namespace
