/*
 * Checks curve evaluation with a table of times and expected values, then the upkeep of the key
 * list. Keys are written as time, value, arriving tangent and leaving tangent. Evaluation depends
 * on keys being in time order, so the later tests cover insertion, replacement, removal and
 * construction from unsorted keys.
 */
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, Evaluates) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// Rises from 0 to 1 and falls back, flat at each key. At 0.75 the second span is half done, s =
// (0.75 - 0.5) / 0.5 = 0.5, which gives 0.5.
const AnimationCurve kHill({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
const float kInf = std::numeric_limits<float>::infinity();

// Times outside the keys hold the nearest end value, and a curve without keys gives 0. An infinite
// leaving tangent holds its key's value through the span: 1 at time 0.9, although the next key is
// 5.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveValues,
    ::testing::Values(CurveCase{"no keys", AnimationCurve(), 0.3f, 0},
                      CurveCase{"one key", AnimationCurve({{2, 7, 0, 0}}), -5, 7},
                      CurveCase{"linear", AnimationCurve::Linear(0, 0, 1, 2), 0.25f, 0.5f},
                      CurveCase{"linear over a longer span", AnimationCurve::Linear(1, 0, 3, 2), 2, 1},
                      CurveCase{"ease in-out, middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
                      // Flat tangents: 3s^2 - 2s^3 at s = 1/4.
                      CurveCase{"ease in-out, quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f,
                                0.15625f},
                      // h10 * out0 + h01 at s = 1/2 with out0 = 2: 0.125 * 2 + 0.5.
                      CurveCase{"leaving tangent", AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
                      CurveCase{"before the first key", AnimationCurve::Linear(1, 3, 2, 5), 0, 3},
                      CurveCase{"after the last key", AnimationCurve::Linear(1, 3, 2, 5), 9, 5},
                      CurveCase{"at a middle key", kHill, 0.5f, 1},
                      CurveCase{"second span", kHill, 0.75f, 0.5f},
                      CurveCase{"constant", AnimationCurve::Constant(0, 1, 4), 0.6f, 4},
                      CurveCase{"stepped key", AnimationCurve({{0, 1, 0, kInf}, {1, 5, 0, 0}}), 0.9f, 1}));

TEST(AnimationCurve, KeysStaySortedAndAKeyAtTheSameTimeReplacesTheOld) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1, 10), 0);
  // AddKey returns the index where the key landed: time 0 goes in front of time 1 and takes index
  // 0.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(0.5f, 3), 1);
  EXPECT_EQ(c.AddKey(0.5f, 4), 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c[0].time, 0);
  EXPECT_EQ(c[1].value, 4);
  EXPECT_EQ(c[2].time, 1);
  EXPECT_EQ(c.endTime(), 1);
  c.RemoveKey(1);
  c.RemoveKey(7);  // out of range: nothing
  EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurve, KeysGivenOutOfOrderAreSorted) {
  AnimationCurve c({{1, 1, 1, 1}, {0, 0, 1, 1}});
  EXPECT_EQ(c[0].time, 0);
  // With both tangents 1 the curve is a straight line: 0.125 + 0.5 - 0.125 = 0.5.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
