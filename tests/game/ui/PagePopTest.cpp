// The shared page entrance and exit: the card's scale steps and fade, at their times.
#include "game/ui/PagePop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

// Samples the card's scale and its group's alpha at set times after a pop starts, in steps of
// 1/100 s. Each table gives times from the call, and the loop waits only the difference to the
// previous row. The last test cuts a pop short with Reset and checks that its callback stays
// silent.
constexpr float kDt = 1.0f / 100.0f;
constexpr float kStart = 0.7f;

class PagePopTest : public ::testing::Test {
 protected:
  PagePopTest()
      : card(engine::Object::CreateUI("Card", nullptr)), group(card.AddComponent<engine::CanvasGroup>()) {}
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) engine.Step(kDt);
  }
  float Scale() const { return card.transform().localScale().x; }

  // Declared before the card and the group, since members are built in this order: the card needs
  // the engine, and the group is added to the card.
  engine::Engine engine;
  engine::Object& card;
  engine::CanvasGroup& group;
};

// (time from the call, scale, alpha) along each pop.
struct Sample {
  // A negative scale or alpha marks a value that is still moving at that time and is not checked.
  float t, scale, alpha;
};

TEST_F(PagePopTest, PopInOvershootsThenSettlesWhileItFadesIn) {
  group.alpha = 0;
  PagePop::In(card.transform(), group, kStart);
  EXPECT_FLOAT_EQ(Scale(), kStart) << "the start scale at once";
  float now = 0;
  for (const Sample& s : {Sample{0.2f, 1.05f, -1}, Sample{0.3f, 1, 1}, Sample{0.5f, 1, 1}}) {
    SCOPED_TRACE(s.t);
    Seconds(s.t - now);
    now = s.t;
    EXPECT_NEAR(Scale(), s.scale, 0.012f);
    if (s.alpha >= 0) {
      EXPECT_NEAR(group.alpha, s.alpha, 1e-4f);
    }
  }
}

TEST_F(PagePopTest, PopOutGrowsThenShrinksToTheStartAndReportsTheEndOfItsFade) {
  int faded = 0;
  PagePop::Out(card.transform(), group, kStart, [&] { ++faded; });
  float now = 0;
  // The samples at 0.28 and 0.32 s bracket the end of the fade at 0.3 s; the first of them checks
  // only that the callback has not run yet.
  for (const Sample& s : {Sample{0.1f, 1.05f, -1}, Sample{0.28f, -1, -1}, Sample{0.32f, kStart, 0}}) {
    SCOPED_TRACE(s.t);
    Seconds(s.t - now);
    now = s.t;
    if (s.scale >= 0) {
      EXPECT_NEAR(Scale(), s.scale, 0.012f);
    }
    if (s.alpha >= 0) {
      EXPECT_NEAR(group.alpha, s.alpha, 1e-4f);
    }
    // An exact count, so a callback run twice fails as well.
    EXPECT_EQ(faded, s.t < 0.3f ? 0 : 1);
  }
}

TEST_F(PagePopTest, AStoppedPopOutNeverReportsItsFade) {
  int faded = 0;
  PagePop::Out(card.transform(), group, kStart, [&] { ++faded; });
  Seconds(0.1f);
  PagePop::Reset(card.transform(), group, kStart);
  // Runs well past 0.3 s, when the stopped pop would have reported.
  Seconds(0.5f);
  EXPECT_EQ(faded, 0);
  EXPECT_FLOAT_EQ(Scale(), kStart);
  EXPECT_FLOAT_EQ(group.alpha, 0);
}

}  // namespace
}  // namespace game
