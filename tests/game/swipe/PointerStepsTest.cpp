/*
 * Checks how PointerSteps::Along splits a pointer's path into short steps. One table compares
 * whole results point by point; a second test feeds huge and infinite jumps and checks only the
 * count and the last point.
 */
#include "game/swipe/PointerSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace game {
namespace {

using engine::Vector2;
using Path = std::vector<Vector2>;

TEST(PointerSteps, WalksEveryLegInShortStepsThatEndOnItsPoints) {
  struct Case {
    const char* name;
    Path path;
    // Upper limit on the spacing, not the exact spacing: a leg of 11 with step 10 becomes two
    // equal parts of 5.5, while 20 splits into exactly 10 and 10.
    float step;
    Path expected;
  } cases[] = {
      {"no path", {}, 10, {}},
      {"a pointer that stood still", {{5, 5}}, 10, {{5, 5}}},
      {"a leg shorter than a step", {{0, 0}, {4, 3}}, 10, {{0, 0}, {4, 3}}},
      {"a leg of exactly two steps", {{0, 0}, {20, 0}}, 10, {{0, 0}, {10, 0}, {20, 0}}},
      {"a leg a little over one step", {{0, 0}, {0, 11}}, 10, {{0, 0}, {0, 5.5f}, {0, 11}}},
      {"two legs, the turn kept", {{0, 0}, {20, 0}, {20, -20}}, 10,
       {{0, 0}, {10, 0}, {20, 0}, {20, -10}, {20, -20}}},
      {"a leg back to where it began", {{0, 0}, {15, 0}, {0, 0}}, 10,
       {{0, 0}, {7.5f, 0}, {15, 0}, {7.5f, 0}, {0, 0}}},
      {"no step: the path as it is", {{0, 0}, {100, 0}}, 0, {{0, 0}, {100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Path got = PointerSteps::Along(c.path, c.step);
    // Stops here on a size mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-4f) << i;
      EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-4f) << i;
    }
  }
}

TEST(PointerSteps, AWildJumpGivesABoundedCountAndEndsWhereThePointerIs) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const Path& path : {Path{{0, 0}, {1e9f, 0}}, Path{{0, 0}, {inf, 0}}}) {
    const Path got = PointerSteps::Along(path, PointerSteps::kMaxStep);
    EXPECT_LE(got.size(), 1100u);
    // Compared exactly, as infinity minus infinity is NaN and would fail a nearness check.
    EXPECT_EQ(got.back(), path.back());
  }
}

}  // namespace
}  // namespace game
