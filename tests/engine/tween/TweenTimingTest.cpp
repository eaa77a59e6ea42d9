/*
 * Drives tweens through frames of known length and compares the values and callbacks that come out
 * with numbers worked out by hand. A test makes a tween whose setter writes to a local variable,
 * calls Frame or Frames from the fixture, then reads that variable. Two parameterised suites run
 * tables of eases and loop modes through one body each, while the single tests cover such things
 * as delays, pausing, time scale and separate engines. Frames given no length last 0.125 s, and
 * many expected values count on that. Captured locals must outlive the frames that step their
 * tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

using TweenTiming = TweenFixture;

// Value of a 0 -> 100 tween of 1 s after each 0.25 s frame.
struct EaseTimes {
  const char* name;
  // When false, SetEase is not called and the row checks the default ease; the ease field is then
  // ignored.
  bool setEase;
  Ease ease;
  float at[4];
};

class TweenEases : public TweenFixture, public ::testing::WithParamInterface<EaseTimes> {};

// The setter stores the value in v, which starts at -1, outside the 0 to 100 range, so a tween
// that did not step would show up. The fourth frame brings the total to 1 s, so the tween must
// also have ended.
TEST_P(TweenEases, ValueAtChosenTimes) {
  const EaseTimes& c = GetParam();
  float v = -1;
  Tween t = Tweens::Float(0, 100, 1, [&](float x) { v = x; });
  if (c.setEase) t.SetEase(c.ease);
  for (int i = 0; i < 4; ++i) {
    Frame(0.25f);
    EXPECT_NEAR(v, c.at[i], 1e-3f) << c.name << " at " << (i + 1) * 0.25f;
  }
  EXPECT_FALSE(t.IsActive());
}

// The default row follows 1 - (1 - t)^2: at 0.25 s that is 1 - 0.5625 = 0.4375, so 43.75. OutBack
// passes 100 at 0.5 s and comes back to it, so values must not be clamped to the end value.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenEases,
    ::testing::Values(EaseTimes{"default", false, Ease::Linear, {43.75f, 75, 93.75f, 100}},
                      EaseTimes{"Linear", true, Ease::Linear, {25, 50, 75, 100}},
                      EaseTimes{"InQuad", true, Ease::InQuad, {6.25f, 25, 56.25f, 100}},
                      EaseTimes{"InOutSine", true, Ease::InOutSine, {14.64466f, 50, 85.35534f, 100}},
                      EaseTimes{"OutBack", true, Ease::OutBack, {81.74097f, 108.76975f, 106.41366f, 100}}));

// The getter is read at the first step, so the run is from 5 to 10 and half of it gives 5 + 2.5 =
// 7.5. Reading it when the tween was made would give 5 instead.
TEST_F(TweenTiming, FirstStepIsTheFrameItWasMadeInAndStartValuesAreReadThen) {
  float x = 0;
  Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1).SetEase(Ease::Linear);
  x = 5;  // after making the tween, before its first step
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FALSE(t.IsActive());
}

// 0.25 s at 0.125 s a frame makes two steps, hence two set and update pairs. The other two of the
// four frames show that nothing more runs after kill.
TEST_F(TweenTiming, CallbacksRunInOrderAndEndWithTheTween) {
  Tweens::Float(0, 1, 0.25f, [&](float) { events_.push_back("set"); })
      .OnStart([&] { events_.push_back("start"); })
      .OnUpdate([&] { events_.push_back("update"); })
      .OnComplete([&] { events_.push_back("complete"); })
      .OnKill([&] { events_.push_back("kill"); });
  // Making the tween and adding callbacks runs none of them, not even start; that waits for the
  // first step.
  EXPECT_TRUE(events_.empty());
  Frames(4);
  EXPECT_EQ(events_,
            (std::vector<std::string>{"start", "set", "update", "set", "update", "complete", "kill"}));
}

TEST_F(TweenTiming, DelayComesFirstAndItsOverflowCounts) {
  float v = -1;
  bool started = false;
  Tween t = Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetDelay(0.25f);
  t.OnStart([&] { started = true; });
  Frame(0.125f);
  // During the delay the setter is not called at all, so v keeps its -1 rather than taking the
  // start value 0. The tween still counts as playing.
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(started);
  EXPECT_TRUE(t.IsPlaying());
  Frame(0.375f);  // 0.125 left of the delay, 0.25 into the tween
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(v, 0.25f);
  // Elapsed leaves the delay out: 0.5 s have passed, 0.25 s of them in the tween.
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

// The timer completes in the second frame and its callback makes the tween while tweens are being
// stepped. The new one must wait for the next frame, so second is still -1 after two frames and
// 0.125 after the third.
TEST_F(TweenTiming, TweenMadeInACallbackTakesItsFirstStepNextFrame) {
  float second = -1;
  Tweens::Timer(0.25f).OnComplete(
      [&] { Tweens::Float(0, 1, 1, [&](float x) { second = x; }).SetEase(Ease::Linear); });
  Frames(2);
  EXPECT_EQ(second, -1);
  Frame();
  EXPECT_FLOAT_EQ(second, 0.125f);
}

// Makes one tween from Update and one from LateUpdate, both in its first frame. The made flag is
// set in LateUpdate, after Update has had its turn, and stops both from making more. The target
// pointers must be set before that frame, because the setters copy them when the tweens are made.
class Spawner : public Component {
 public:
  float* inUpdate = nullptr;
  float* inLateUpdate = nullptr;
  bool made = false;

 protected:
  void Update() override {
    if (made) return;
    Tweens::Float(0, 1, 1, [p = inUpdate](float x) { *p = x; }).SetEase(Ease::Linear);
  }
  void LateUpdate() override {
    if (made) return;
    made = true;
    Tweens::Float(0, 1, 1, [p = inLateUpdate](float x) { *p = x; }).SetEase(Ease::Linear);
  }
};

// The two tweens are alike, so the one made in LateUpdate stays exactly one frame, 0.125, behind
// the other.
TEST_F(TweenTiming, MadeInUpdateStepsThisFrameMadeInLateUpdateNextFrame) {
  float fromUpdate = -1, fromLate = -1;
  auto& spawner = Object::Create("spawner").AddComponent<Spawner>();
  spawner.inUpdate = &fromUpdate;
  spawner.inLateUpdate = &fromLate;
  Frame();  // Start, Update makes one, the tween phase steps it, LateUpdate makes the other
  EXPECT_FLOAT_EQ(fromUpdate, 0.125f);
  EXPECT_EQ(fromLate, -1);
  Frame();
  EXPECT_FLOAT_EQ(fromUpdate, 0.25f);
  EXPECT_FLOAT_EQ(fromLate, 0.125f);
}

struct LoopCase {
  const char* name;
  // Number of cycles, with -1 for endless. Finite rows list two frames for each cycle, so the last
  // value is that of the end.
  int loops;
  LoopType type;
  std::vector<float> values;  // after each 0.25 s frame of a 0 -> 1, 0.5 s linear tween
  bool activeAfter;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// Runs as many frames as the row has values. OnStepComplete fires at the end of a cycle that has
// another after it, and the last cycle gives OnComplete instead, so a tween of 3 loops has 2 steps
// and 1 complete.
TEST_P(TweenLoops, ValuesOverTheCycles) {
  const LoopCase& c = GetParam();
  float v = -1;
  int steps = 0, completes = 0;
  Tween t = Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; })
                .SetEase(Ease::Linear)
                .SetLoops(c.loops, c.type)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completes; });
  for (size_t i = 0; i < c.values.size(); ++i) {
    Frame(0.25f);
    EXPECT_NEAR(v, c.values[i], 1e-5f) << c.name << " after frame " << i + 1;
  }
  EXPECT_EQ(t.IsActive(), c.activeAfter) << c.name;
  if (!c.activeAfter) {
    EXPECT_EQ(completes, 1) << c.name;
    EXPECT_EQ(steps, c.loops - 1) << c.name;
  } else {
    EXPECT_EQ(completes, 0) << c.name;
  }
}

// A frame that lands on the border between cycles shows the modes apart. At 0.5 s Restart already
// gives 0, the start of the next cycle, while Yoyo gives 1, its turning point. Incremental adds
// the whole range each cycle, so 3 loops end at 3.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoops,
    ::testing::Values(
        LoopCase{"restart twice", 2, LoopType::Restart, {0.5f, 0, 0.5f, 1}, false},
        LoopCase{"yoyo twice", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0}, false},
        LoopCase{"yoyo three times", 3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}, false},
        LoopCase{"incremental", 3, LoopType::Incremental, {0.5f, 1, 1.5f, 2, 2.5f, 3}, false},
        LoopCase{"endless restart", -1, LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 0, 0.5f}, true},
        LoopCase{"endless yoyo", -1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}, true}));

// A quarter of the way back is the ease at 0.75: 1 - 0.25^2 = 0.9375. Easing the way back as a
// fresh forward run would give 1 - 0.4375 = 0.5625.
TEST_F(TweenTiming, YoyoRunsTheEaseBackwards) {
  float v = -1;
  Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetLoops(2, LoopType::Yoyo);  // OutQuad
  Frames(5, 0.25f);  // 1.25 s: a quarter of the way back
  EXPECT_NEAR(v, 0.9375f, 1e-5f);
}

// 1.125 s over cycles of 0.25 s is 4.5 cycles: four step callbacks within one frame, then half of
// the fifth. Elapsed(false) and Duration(false) speak of the current cycle, while Duration()
// covers all loops and is infinite here.
TEST_F(TweenTiming, OneLargeFrameCrossesSeveralCycles) {
  float v = -1;
  int steps = 0;
  Tween t = Tweens::Float(0, 1, 0.25f, [&](float x) { v = x; })
                .SetEase(Ease::Linear)
                .SetLoops(-1)
                .OnStepComplete([&] { ++steps; });
  Frame(1.125f);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(t.CompletedLoops(), 4);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
  EXPECT_NEAR(t.Elapsed(false), 0.125f, 1e-5f);
  EXPECT_TRUE(std::isinf(t.Duration()));
  EXPECT_FLOAT_EQ(t.Duration(false), 0.25f);
}

// Halves go up whichever way the tween runs: 2.5 gives 3 and 7.5 gives 8 in both lists. Truncating
// would give 2 and 7.
TEST_F(TweenTiming, IntTweensRoundToTheNearest) {
  std::vector<int> up, down;
  Tweens::Int(0, 10, 1, [&](int x) { up.push_back(x); }).SetEase(Ease::Linear);
  Tweens::Int(10, 0, 1, [&](int x) { down.push_back(x); }).SetEase(Ease::Linear);
  Frames(4, 0.25f);
  EXPECT_EQ(up, (std::vector<int>{3, 5, 8, 10}));  // 2.5 and 7.5 round up
  EXPECT_EQ(down, (std::vector<int>{8, 5, 3, 0}));
}

// A zero length must not lead to a division by zero: the first step sets the end value and
// completes.
TEST_F(TweenTiming, ZeroDurationEndsAtItsFirstStep) {
  float v = -1;
  bool done = false;
  Tweens::Float(0, 4, 0, [&](float x) { v = x; }).OnComplete([&] { done = true; });
  Frame();
  EXPECT_EQ(v, 4);
  EXPECT_TRUE(done);
}

// The call is due at 0.25 s, the second frame. The frames after that show it does not repeat.
TEST_F(TweenTiming, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  Tweens::DelayedCall(0.25f, [&] { ++calls; });
  Frame();
  EXPECT_EQ(calls, 0);
  Frames(3);
  EXPECT_EQ(calls, 1);
}

// The end is the start plus the given value, 3 + 2 = 5; without SetRelative the tween would run to
// 2.
TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart) {
  float x = 3;
  Tweens::To([&] { return x; }, [&](float v) { x = v; }, 2.0f, 0.25f).SetRelative();
  Frames(2);
  EXPECT_FLOAT_EQ(x, 5);
}

// Red and alpha fall while green rises, so a channel left out or mixed up with another would miss
// its 0.5 at half time.
TEST_F(TweenTiming, ColourTweensEveryChannel) {
  Color c{1, 0, 0, 1};
  Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{0, 1, 0, 0}, 1).SetEase(Ease::Linear);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST_F(TweenTiming, CurveEaseSpansTheCurveTimeRange) {
  float v = -1;
  // Keys from 0 to 2 s: the tween's cycle maps onto them.
  Tweens::Float(0, 10, 1, [&](float x) { v = x; }).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
  Frame(0.25f);
  // A quarter of the cycle is 0.5 s on the curve: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, times 10.
  // Using tween time directly as curve time would give far less.
  EXPECT_NEAR(v, 1.5625f, 1e-4f);
  Frame(0.25f);
  EXPECT_NEAR(v, 5, 1e-4f);
}

TEST_F(TweenTiming, EndlessCurveWobbleRestartsFromTheStart) {
  float z = 0;
  // The curve ends at 0, not 1, so a cycle finishes back at the start value and 7 is reached at
  // its middle. The peaks would drift if later cycles began from another value.
  AnimationCurve hill({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  Tweens::To([&] { return z; }, [&](float v) { z = v; }, 7.0f, 2.5f).SetEase(hill).SetLoops(-1);
  std::vector<float> peaks;
  for (int cycle = 0; cycle < 3; ++cycle) {
    Frames(10, 0.125f);  // 1.25 s: the top of the hill
    peaks.push_back(z);
    Frames(10, 0.125f);
  }
  for (float p : peaks) EXPECT_NEAR(p, 7, 1e-4f);
  EXPECT_NEAR(z, 0, 1e-4f);
}

// Pausing keeps the tween active and its place in time. Restart writes the start value at once,
// before the next frame, and brings the delay back, so two frames of 0.125 s pass before the value
// moves again.
TEST_F(TweenTiming, PausedTweensHoldAndRestartGoesBackToTheStart) {
  float v = -1;
  Tween t = Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetDelay(0.25f);
  Frames(4, 0.125f);  // 0.25 into the tween
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Frames(4);
  EXPECT_FLOAT_EQ(v, 0.25f);
  t.Play();
  Frame();
  EXPECT_FLOAT_EQ(v, 0.375f);
  t.Restart();
  EXPECT_FLOAT_EQ(v, 0);
  Frames(2);  // the delay again
  EXPECT_FLOAT_EQ(v, 0);
  Frame();
  EXPECT_FLOAT_EQ(v, 0.125f);
}

// At scale 0 the game-time tween is not updated either: the count of OnUpdate calls stays 1.
// Afterwards a 0.25 s frame at scale 0.5 adds 0.125 to it, while the tween with SetUpdate(true)
// gets the full 0.25.
TEST_F(TweenTiming, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
  float game = -1, real = -1;
  int gameUpdates = 0;
  Tweens::Float(0, 1, 1, [&](float x) { game = x; }).SetEase(Ease::Linear).OnUpdate([&] { ++gameUpdates; });
  Tweens::Float(0, 1, 1, [&](float x) { real = x; }).SetEase(Ease::Linear).SetUpdate(true);
  Frame(0.25f);
  Time::SetTimeScale(0);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(game, 0.25f);
  EXPECT_EQ(gameUpdates, 1);
  EXPECT_FLOAT_EQ(real, 0.75f);
  Time::SetTimeScale(0.5f);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(game, 0.375f);
  EXPECT_FLOAT_EQ(real, 1);
}

// New tweens and ActiveCount belong to the current engine, which is the second one inside the
// block. Stepping it leaves mine at -1.
TEST_F(TweenTiming, EachEngineStepsItsOwnTweens) {
  float mine = -1, theirs = -1;
  Tweens::Float(0, 1, 1, [&](float x) { mine = x; }).SetEase(Ease::Linear);
  Tween other;
  {
    Engine second;  // current while it lives
    other = Tweens::Float(0, 1, 1, [&](float x) { theirs = x; }).SetEase(Ease::Linear);
    second.Step(0.5f);
    EXPECT_FLOAT_EQ(theirs, 0.5f);
    EXPECT_EQ(mine, -1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
  }
  EXPECT_FALSE(other.IsActive());  // gone with its engine
  other.Kill(true);                // and harmless
  Frame(0.25f);
  EXPECT_FLOAT_EQ(mine, 0.25f);
  // Still 0.5, so neither the end of the engine nor the Kill called the setter again.
  EXPECT_FLOAT_EQ(theirs, 0.5f);
}

}  // namespace
}  // namespace engine
