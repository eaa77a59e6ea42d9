// UI tweens: they reach their end values, keep what they do not tween, and die with their target.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace uitest {
namespace {

// Checks tweens by stepping the engine in frames of 0.125 s and reading the targets part-way and
// after the end. That step is exact in binary, so the frames add up to the durations without
// rounding. Each test starts its tweens first and then lets frames pass.
class UiTweensTest : public UiTest {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(0.125f);
  }
};

TEST_F(UiTweensTest, FadesReachTheirEndAndKeepTheColour) {
  auto& group = canvasObject.AddComponent<CanvasGroup>();
  Image& image = ImageAt("I", canvasObject, {0, 0}, {10, 10});
  image.color = Color(0.2f, 0.4f, 0.6f, 1);
  Text& text = Element("T", canvasObject, {0, 0}, {10, 10}).AddComponent<Text>();
  Tweens::Fade(group, 0, 0.5f);
  Tweens::Fade(image, 0.25f, 0.5f);
  Tweens::Color(text, Color(1, 0, 0, 0.5f), 0.5f);
  // This is 0.25 s of 0.5 s, so the fades are half-way in time and the group's alpha lies strictly
  // between its two ends.
  Frames(2);
  EXPECT_GT(group.alpha, 0);
  EXPECT_LT(group.alpha, 1);
  image.color.r = 0.9f;  // changed meanwhile: a fade keeps it
  Frames(3);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_FLOAT_EQ(image.color.a, 0.25f);
  EXPECT_FLOAT_EQ(image.color.r, 0.9f);
  EXPECT_EQ(text.color, Color(1, 0, 0, 0.5f));
}

TEST_F(UiTweensTest, FillAmountStaysWithinZeroToOne) {
  Image& image = ImageAt("I", canvasObject, {0, 0}, {10, 10});
  image.SetFillAmount(0);
  // The end value 2 is past the range. Eight frames make 1 s, twice the duration, and the amount
  // still reads 1.
  Tweens::FillAmount(image, 2, 0.5f);
  Frames(8);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
}

TEST_F(UiTweensTest, KilledByTargetAndEndedByItsDestruction) {
  Image& a = ImageAt("A", canvasObject, {0, 0}, {10, 10});
  Image& b = ImageAt("B", canvasObject, {0, 0}, {10, 10});
  Tweens::Fade(a, 0, 1);
  Tween tb = Tweens::FillAmount(b, 0, 1);
  Frames(1);
  EXPECT_EQ(Tweens::Kill(a), 1);
  float kept = a.color.a;
  Object::Destroy(&b.gameObject());
  // Five frames make 0.625 s in all, less than the 1 s of tb, so tb is ended by the destruction of
  // b and not by its own duration.
  Frames(4);
  EXPECT_FLOAT_EQ(a.color.a, kept);
  EXPECT_FALSE(tb.IsActive());
}

}  // namespace
}  // namespace uitest
