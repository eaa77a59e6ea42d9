/*
 * Checks the easing functions in two ways: sample values worked out from the formulas, and
 * properties that hold across whole groups of eases. The property tests loop over a hand-written
 * list, so an ease missing from that list escapes them. Ends are compared exactly, inner points
 * with a small tolerance.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesTheFormula) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

// Out forms mirror the In forms: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, and InBounce at 0.5 is 1
// - 0.765625 = 0.234375. InOutQuad takes 2t^2 in the first half, 0.125 at 0.25. InBack dips below
// 0 and OutBack and OutElastic pass 1, so results must not be clamped to the range 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InSine, 0.5f, 0.2928932f}, EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f}));

// Kept by hand: a new Ease value must be added here, or the loops below won't cover it.
const std::vector<Ease>& AllEases() {
  static const std::vector<Ease> all = {
      Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
      Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
      Ease::InQuart,    Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
      Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
      Ease::OutCirc,    Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
      Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
      Ease::InOutBounce};
  return all;
}

// Exact comparison matters here. The plain exponential 2^(10t - 10) gives about 0.00098 at t = 0,
// not 0, so the ends can't be left to the formula alone.
TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  for (Ease e : AllEases()) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(EaseValue(e, 0), 0);
    EXPECT_EQ(EaseValue(e, 1), 1);
    EXPECT_EQ(EaseValue(e, -2), 0);
    EXPECT_EQ(EaseValue(e, 3), 1);
  }
}

// The two halves of an in-out ease meet at t = 0.5, so a mismatch there would show as a jump in
// the motion.
TEST(Ease, InOutEasesPassTheMiddleAtHalf) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(Ease, EasesWithoutOvershootStayBetweenTheEnds) {
  for (Ease e : AllEases()) {
    // Skips the eases that may leave the range, by their position in the enum. Reordering the
    // enum, or adding a value between these two, changes what is skipped.
    if (e >= Ease::InBack && e <= Ease::InOutElastic) continue;
    SCOPED_TRACE(static_cast<int>(e));
    for (int i = 0; i <= 100; ++i) {
      float v = EaseValue(e, i / 100.0f);
      // The small margin allows for float rounding near the ends.
      EXPECT_GE(v, -1e-6f);
      EXPECT_LE(v, 1 + 1e-6f);
    }
  }
}

TEST(Ease, TheDefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace engine
