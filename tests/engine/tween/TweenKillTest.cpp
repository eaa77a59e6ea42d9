/*
 * Checks the ways a tween can be ended early: through its handle, by target, by id, or all at
 * once. For each, the tests look at where the value comes to rest and which callbacks run, using
 * Watched to log them into events_. Further cases kill from inside callbacks, throw from callbacks
 * and setters, and create tweens with no engine at all. Kills take effect at once, so many checks
 * follow without another frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

// Something with tweenable properties, as an image or a canvas group is.
class Panel : public Component {
 public:
  float alpha = 1;
  Color color{1, 1, 1, 1};
};

class TweenKill : public TweenFixture {
 protected:
  // Runs linearly, so with a duration of 1 the value equals the elapsed seconds. v is held by
  // reference and must outlive the frames that step it.
  Tween Ramp(float& v, float duration) {
    return Tweens::Float(0, 1, duration, [&v](float x) { v = x; }).SetEase(Ease::Linear);
  }
  // Logs each update, completion and kill under the given name, so events_ shows both which
  // callbacks ran and in what order. Returns the tween so a caller can keep the handle or go on
  // configuring it.
  Tween Watched(Tween t, const std::string& name) {
    return t.OnUpdate([this, name] { events_.push_back(name + " update"); })
        .OnComplete([this, name] { events_.push_back(name + " complete"); })
        .OnKill([this, name] { events_.push_back(name + " kill"); });
  }
};

struct KillCase {
  const char* name;
  bool complete;
  // Where the value must rest, both right after the kill and after later frames.
  float value;
  std::vector<std::string> events;
};

class KillHandle : public TweenKill, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillHandle, EndsTheTween) {
  const KillCase& c = GetParam();
  float v = -1;
  Tween t = Watched(Ramp(v, 1), "t");
  Frame(0.25f);
  // Drops the update logged by the first step, so that the table lists just what the kill itself
  // causes.
  events_.clear();
  t.Kill(c.complete);
  EXPECT_FLOAT_EQ(v, c.value);
  EXPECT_EQ(events_, c.events);
  EXPECT_FALSE(t.IsActive());
  // 2.5 s is well past the tween's 1 s duration, so a tween that had survived would both move v
  // and log events.
  Frames(10, 0.25f);
  EXPECT_FLOAT_EQ(v, c.value);
  EXPECT_EQ(events_, c.events);
  t.Kill(true);  // a second kill does nothing
  EXPECT_EQ(events_, c.events);
}

// A plain kill leaves v at 0.25 and reports the kill alone. Completing writes the end value first,
// which counts as an update, then reports completion, then the kill.
INSTANTIATE_TEST_SUITE_P(Table, KillHandle,
                         ::testing::Values(KillCase{"where it stands", false, 0.25f, {"t kill"}},
                                           KillCase{
                                               "complete", true, 1, {"t update", "t complete", "t kill"}}));

TEST_F(TweenKill, CompletingATweenStillInItsDelayReadsItsStartFirst) {
  float x = 2;
  Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 8.0f, 1).SetDelay(5);
  Frame();
  // One frame is 0.125 s of a 5 s delay, so no step has yet written x. Completing skips the rest
  // of the delay and goes straight to the end value.
  t.Complete();
  EXPECT_FLOAT_EQ(x, 8);
}

TEST_F(TweenKill, CompletingAYoyoEndsWhereTheLastCycleEnds) {
  float v = -1;
  Tween t = Ramp(v, 1).SetLoops(2, LoopType::Yoyo);
  Frame(0.25f);
  // The second yoyo cycle runs back from 1 to 0, so completing in the first must rest at 0, not at
  // the ramp's own end value.
  t.Complete();
  EXPECT_FLOAT_EQ(v, 0);
}

TEST_F(TweenKill, CompletingAnEndlessTweenEndsItsCurrentCycle) {
  float v = -1;
  bool completed = false;
  Tween t = Ramp(v, 1).SetLoops(-1).OnComplete([&] { completed = true; });
  // At 2.25 s the third cycle is under way. An endless tween has no last cycle to jump to, so
  // completing finishes this one, at 1.
  Frame(2.25f);
  t.Complete();
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenKill, KillInsideItsOwnCallbacksIsSafe) {
  float a = -1, b = -1;
  // Declared before the callbacks that capture them by reference, and assigned before a frame can
  // run those callbacks.
  Tween first, second;
  int firstUpdates = 0;
  first = Ramp(a, 1).OnUpdate([&] {
    ++firstUpdates;
    first.Kill();
  });
  // Completes itself in the middle of its own update. The value must still reach 1 and the
  // completion callback must run just once.
  second = Ramp(b, 1).OnUpdate([&] { second.Kill(true); }).OnComplete([&] {
    events_.push_back("second complete");
  });
  Frames(3);
  EXPECT_EQ(firstUpdates, 1);
  EXPECT_FLOAT_EQ(a, 0.125f);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"second complete"}));
}

TEST_F(TweenKill, ATweenKilledByAnEarlierOneDoesNotStepThatFrame) {
  float a = -1, b = -1;
  Tween later;
  // Tweens step in the order they were made, so this update runs before the second tween's turn in
  // the same frame. That one must be skipped, leaving b at -1.
  Ramp(a, 1).OnUpdate([&] { later.Kill(); });
  later = Ramp(b, 1);
  Frame();
  EXPECT_FLOAT_EQ(a, 0.125f);
  EXPECT_EQ(b, -1);
}

TEST_F(TweenKill, KillByTargetTakesOnlyThatTargetsTweens) {
  Object& a = Object::Create("a");
  Object& b = Object::Create("b");
  Watched(Tweens::LocalMove(a.transform(), {4, 0, 0}, 1).SetEase(Ease::Linear), "a move");
  Tweens::Scale(a.transform(), 2.0f, 1);
  Tweens::LocalMove(b.transform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
  Frame(0.25f);
  events_.clear();
  EXPECT_TRUE(Tweens::IsTweening(a.transform()));
  // Counts the move and the scale. Just the move is watched, so a single kill event is logged.
  EXPECT_EQ(Tweens::Kill(a.transform()), 2);
  EXPECT_FALSE(Tweens::IsTweening(a.transform()));
  EXPECT_EQ(events_, (std::vector<std::string>{"a move kill"}));
  Frame(0.25f);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1);
  // b's tween keeps its own pace: 0.5 s of 1 s towards 4 is 2, while a stays at the 1 it had when
  // killed.
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 2);
  EXPECT_EQ(Tweens::Kill(a.transform()), 0);
}

TEST_F(TweenKill, KillByTargetWithCompleteJumpsToTheEnd) {
  Object& a = Object::Create("a");
  Tweens::LocalMove(a.transform(), {4, 0, 0}, 1);
  Frame();
  EXPECT_EQ(Tweens::Kill(a.transform(), true), 1);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 4);
}

TEST_F(TweenKill, KillAnObjectTakesItsTransformTweensToo) {
  Object& a = Object::Create("a");
  auto& panel = a.AddComponent<Panel>();
  float own = -1;
  Tweens::LocalMove(a.transform(), {4, 0, 0}, 1);
  Ramp(own, 1).SetTarget(a);
  Tweens::Property(
      panel, [&panel] { return panel.alpha; }, [&panel](float v) { panel.alpha = v; }, 0.0f, 1);
  // The two are the move on the object's transform and the ramp whose target was set to the object
  // itself.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_TRUE(Tweens::IsTweening(panel));  // a component is a target of its own
  EXPECT_EQ(Tweens::Kill(panel), 1);
}

TEST_F(TweenKill, AlphaTweenKeepsColourChangesMadeMeanwhile) {
  Object& o = Object::Create("o");
  auto& panel = o.AddComponent<Panel>();
  Panel* p = &panel;
  Tweens::Alpha(
      panel, [p] { return p->color; }, [p](Color c) { p->color = c; }, 0, 1)
      .SetEase(Ease::Linear);
  Frame(0.25f);
  // Changes red while the alpha tween runs. The next step must take the current colour and replace
  // its alpha alone; writing back a colour saved at the start would return red to 1.
  panel.color.r = 0.5f;
  Frame(0.25f);
  EXPECT_EQ(panel.color, (Color{0.5f, 1, 1, 0.5f}));
  EXPECT_EQ(Tweens::Kill(panel), 1);
}

TEST_F(TweenKill, KillAllKillsEveryTweenButThoseItsCallbacksMake) {
  float a = -1, b = -1, made = -1;
  Ramp(a, 1);
  Ramp(b, 1).OnKill([&] { Ramp(made, 1); });
  Sequence::Create().AppendInterval(1);
  // Two ramps and the sequence make three; the interval is not a tween. The ramp made by the kill
  // callback is neither counted nor killed, and goes on to step in the next frame.
  EXPECT_EQ(Tweens::KillAll(), 3);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Frame();
  EXPECT_EQ(a, -1);
  EXPECT_FLOAT_EQ(made, 0.125f);
}

TEST_F(TweenKill, KillById) {
  float a = -1, b = -1;
  Ramp(a, 1).SetId("fade");
  Ramp(b, 1).SetId("other");
  // The id picks out the first ramp before it has stepped, so a stays at -1 while b moves on.
  EXPECT_EQ(Tweens::KillById("fade"), 1);
  Frame();
  EXPECT_EQ(a, -1);
  EXPECT_FLOAT_EQ(b, 0.125f);
}

TEST_F(TweenKill, KillByTargetStopsNestedTweensButNotTheirSequence) {
  Object& a = Object::Create("a");
  float other = -1;
  Sequence s = Sequence::Create();
  s.Append(Tweens::LocalMoveX(a.transform(), 4, 0.5f).SetEase(Ease::Linear))
      .Join(Ramp(other, 0.5f))
      .AppendCallback([&] { events_.push_back("end"); });
  Frame();
  // Reaches the tween nested in the sequence and counts it alone. Its x stays at 4 * 0.125 / 0.5 =
  // 1, while the joined ramp and the callback at 0.5 carry on.
  EXPECT_EQ(Tweens::Kill(a.transform()), 1);
  Frames(3);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1);
  EXPECT_FLOAT_EQ(other, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"end"}));
}

TEST_F(TweenKill, ASequenceWithATargetDiesByItsTarget) {
  Object& strip = Object::Create("strip");
  Sequence s = Sequence::Create();
  // The target belongs to the sequence itself here, so killing by that target ends the whole
  // timeline, callback included.
  s.AppendInterval(0.25f).AppendCallback([&] { events_.push_back("end"); }).SetTarget(strip.transform());
  EXPECT_EQ(Tweens::Kill(strip.transform()), 1);
  EXPECT_FALSE(s.IsActive());
  Frames(4);
  EXPECT_TRUE(events_.empty());
}

TEST_F(TweenKill, ACallbackThatThrowsIsLoggedAndTheTweensGoOn) {
  LogCapture log;
  float a = -1, b = -1;
  // Throws at each update, after the value has been written, so a still advances. Contrast the
  // setter below, whose exception ends its tween.
  Ramp(a, 1).OnUpdate([] { throw std::runtime_error("broken handler"); });
  Ramp(b, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_TRUE(log.Contains("broken handler"));
}

TEST_F(TweenKill, ASetterThatThrowsStopsOnlyItsTween) {
  LogCapture log;
  float b = -1;
  bool completed = false;
  // Ends at the first failed write without reporting completion, and the ramp made after it still
  // steps in both frames.
  Tween bad = Tweens::Float(0, 1, 1, [](float) { throw std::runtime_error("bad setter"); }).OnComplete([&] {
    completed = true;
  });
  Ramp(b, 1);
  Frames(2);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_TRUE(log.Contains("bad setter"));
}

TEST(TweenWithoutEngine, GivesAnEmptyHandleAndSaysWhy) {
  // A plain TEST has no fixture and so no engine. Asserting that first keeps an engine left
  // current elsewhere from giving this test a different meaning.
  ASSERT_EQ(Engine::TryCurrent(), nullptr);
  LogCapture log;
  Tween t = Tweens::Timer(1).OnComplete([] {});
  Sequence s = Sequence::Create();
  // Building on an empty handle must do nothing, so callers can chain calls without checking for
  // an engine first.
  s.AppendInterval(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens::KillAll(), 0);
  EXPECT_TRUE(log.Contains("needs a running engine"));
}

}  // namespace
}  // namespace engine
