// The rocket's arithmetic: the cells a volley picks, its size, the curve and the nose's turn.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/core/Math.h"
#include "game/boosters/RocketCtrl.h"
#include "game/boosters/RocketPropCtrl.h"

namespace game {
namespace {

using V = std::vector<int>;

// Draws scripted answers, checking each asks for the range it should (0 .. i).
struct Draws {
  std::vector<int> answers;
  std::vector<int> asked;  // the i + 1 of each draw
  int operator()(int lo, int hi) {
    EXPECT_EQ(lo, 0);
    asked.push_back(hi);
    const int a = answers.at(asked.size() - 1);
    EXPECT_LT(a, hi);
    return a;
  }
};

TEST(RocketPick, SelectionFromTheEndKeepsTheArraysOrder) {
  const V ten = [] {
    V v(10);
    std::iota(v.begin(), v.end(), 0);
    return v;
  }();
  const V letters = {5, 6, 7, 8};
  struct Case {
    const char* name;
    V array;
    int count;
    V answers;
    V expected;
    V asked;
  } cases[] = {
      // Every draw below k takes its element: all ten, in order.
      {"all of them", ten, 10, V(10, 0), ten, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"none", ten, 0, {}, {}, {}},
      // i = 3: r 3 >= 2 skips 8; i = 2: r 0 takes 7 into slot 1; i = 1: r 1 >= 1 skips 6; i = 0 takes 5.
      {"two of four", letters, 2, {3, 0, 1, 0}, {5, 7}, {4, 3, 2, 1}},
      // Stops as soon as the result is full.
      {"the last two", letters, 2, {0, 0}, {7, 8}, {4, 3}},
      {"more than there are", {4, 9}, 3, {0, 0}, {0, 4, 9}, {2, 1}},
      {"from nothing", {}, 2, {}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draws draws{c.answers, {}};
    EXPECT_EQ(RocketPropCtrl::GetRandomSequence3(c.array, c.count, std::ref(draws)), c.expected);
    EXPECT_EQ(draws.asked, c.asked);
  }
}

TEST(RocketPick, TheEngineSourceGivesDistinctCellsInOrder) {
  V cells(12);
  std::iota(cells.begin(), cells.end(), 0);
  for (int round = 0; round < 50; ++round) {
    const V picked = RocketPropCtrl::GetRandomSequence3(cells, 4);
    ASSERT_EQ(picked.size(), 4u);
    for (size_t i = 1; i < picked.size(); ++i) EXPECT_LT(picked[i - 1], picked[i]);
  }
}

TEST(RocketVolley, SizeByStockAndLevel) {
  struct Case {
    int stock;
    bool tutorial;
    int rockets;
  } cases[] = {{10, false, 2}, {10, true, 4}, {3, true, 4},  {2, true, 4},  {2, false, 2},
               {1, true, 1},   {1, false, 1}, {0, false, 0}, {-3, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stock << (c.tutorial ? " tutorial" : ""));
    EXPECT_EQ(RocketPropCtrl::VolleySize(c.stock, c.tutorial), c.rockets);
  }
}

TEST(RocketFlight, BezierRunsFromTheStartThroughTheControlPointsPull) {
  const engine::Vector3 p0{0, 0, 0}, p1{10, 20, 2}, p2{40, 0, 4};
  EXPECT_EQ(RocketCtrl::Bezier_2(p0, p1, p2, 0), p0);
  EXPECT_EQ(RocketCtrl::Bezier_2(p0, p1, p2, 1), p2);
  const engine::Vector3 mid = RocketCtrl::Bezier_2(p0, p1, p2, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 15);  // (0 + 2 * 10 + 40) / 4
  EXPECT_FLOAT_EQ(mid.y, 10);
  EXPECT_FLOAT_EQ(mid.z, 2);
}

// The nose is the rocket's local up: after the turn it points at the target.
TEST(RocketFlight, TheNosePointsAtTheTarget) {
  const engine::Vector3 from{3, -2, 0};
  struct Case {
    engine::Vector3 to;
  } cases[] = {{{8, -2, 0}}, {{3, 5, 0}}, {{-1, -2, 0}}, {{3, -9, 0}}, {{6, 1, 0}}, {{0, -6, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.to.x << "," << c.to.y);
    const engine::Vector3 euler = RocketCtrl::FacingEuler(from, c.to);
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.y, 0, 1e-3);
    const engine::Vector3 nose = engine::EulerDegrees(euler) * engine::Vector3(0, 1, 0);
    const engine::Vector3 d = c.to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    EXPECT_NEAR(nose.x, d.x / len, 1e-4);
    EXPECT_NEAR(nose.y, d.y / len, 1e-4);
  }
}

}  // namespace
}  // namespace game
