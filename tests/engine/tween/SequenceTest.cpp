/*
 * Checks how a Sequence lays out and plays its items, by stepping a real engine and reading the
 * results after chosen frames. Ramp supplies tweens that write into a test's own floats, and Mark
 * supplies callbacks that append a name to events_, so the values show where the timeline stands
 * and the names show the order in which things ran. Floats driven by Ramp start at -1, which a 0
 * to 1 ramp does not write, so -1 means the tween has not been reached. A frame is 0.125 s unless
 * a test passes another step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class SequenceTest : public TweenFixture {
 protected:
  // A linear 0 -> 1 tween writing into v.
  Tween Ramp(float& v, float duration) {
    // The linear ease makes the written value equal to elapsed time over duration, which the
    // expected numbers rely on. v is held by reference, so it must outlive the frames that step
    // the tween.
    return Tweens::Float(0, 1, duration, [&v](float x) { v = x; }).SetEase(Ease::Linear);
  }
  std::function<void()> Mark(std::string name) {
    // The name is copied into the callback, because the argument is gone by the time a frame runs
    // it.
    return [this, name] { events_.push_back(name); };
  }
};

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalsAndCallbacks) {
  float a = -1, b = -1, c = -1, d = -1;
  bool complete = false;
  Sequence s = Sequence::Create();
  s.AppendCallback(Mark("c0"))     // 0
      .Append(Ramp(a, 0.5f))       // 0 .. 0.5
      .Join(Ramp(b, 0.25f))        // 0 .. 0.25
      .AppendInterval(0.25f)       // 0.5 .. 0.75
      .AppendCallback(Mark("c1"))  // 0.75
      .Insert(0.25f, Ramp(c, 0.25f))
      .Append(Ramp(d, 0.5f))  // 0.75 .. 1.25
      .InsertCallback(1, Mark("c2"))
      .OnComplete([&] { complete = true; });
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

  struct Row {
    float a, b, c, d;
    std::vector<std::string> events;
  };
  // Row i holds the state after i + 1 frames. At frame 3, time 0.375, a is 0.375 / 0.5 = 0.75, b
  // ended at 0.25 and stays at 1, and c, inserted at 0.25, is 0.125 / 0.25 = 0.5.
  const std::vector<Row> rows = {
      {0.25f, 0.5f, -1, -1, {"c0"}},  // 0.125
      {0.5f, 1, 0, -1, {}},           // 0.25: c reached, at its start
      {0.75f, 1, 0.5f, -1, {}},       // 0.375
      {1, 1, 1, -1, {}},              // 0.5
      {1, 1, 1, -1, {}},              // 0.625: the interval
      {1, 1, 1, 0, {"c1"}},           // 0.75
      {1, 1, 1, 0.25f, {}},           // 0.875
      {1, 1, 1, 0.5f, {"c2"}},        // 1.0
      {1, 1, 1, 0.75f, {}},           // 1.125
      {1, 1, 1, 1, {}},               // 1.25
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    // Cleared before the step, so a row lists just the callbacks of its own frame.
    events_.clear();
    Frame();
    EXPECT_FLOAT_EQ(a, rows[i].a);
    EXPECT_FLOAT_EQ(b, rows[i].b);
    EXPECT_FLOAT_EQ(c, rows[i].c);
    EXPECT_FLOAT_EQ(d, rows[i].d);
    EXPECT_EQ(events_, rows[i].events);
    EXPECT_EQ(complete, i + 1 == rows.size());
  }
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackAtZeroRunsAtTheFirstStepNotWhileBuilding) {
  int calls = 0;
  Sequence s = Sequence::Create();
  // The interval keeps the sequence alive for 1 s, so a repeated call would show in the later
  // frames.
  s.AppendCallback([&] { ++calls; }).AppendInterval(1);
  EXPECT_EQ(calls, 0);
  Frame();
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, DelayPutsOffTheCallbackAtZero) {
  int calls = 0;
  // The first frame ends at 0.125, inside the delay. The second lands exactly on 0.25, and
  // reaching the end of the delay is enough to run the callback. No handle is kept; the engine
  // goes on stepping the sequence without one.
  Sequence::Create().AppendCallback([&] { ++calls; }).SetDelay(0.25f);
  Frame();
  EXPECT_EQ(calls, 0);
  Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, NestedStartValuesAreReadWhenTheTimelineReachesThem) {
  float x = 1;
  auto get = [&] { return x; };
  auto set = [&](float v) { x = v; };
  Sequence s = Sequence::Create();
  // The second tween must read its start at 0.25, when x is 2, so that frame 3 gives 2 - 0.5 =
  // 1.5. Read while building, when x is 1, it would run from 1 to 1 and frame 3 would give 1.
  s.Append(Tweens::To(get, set, 2.0f, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::To(get, set, 1.0f, 0.25f).SetEase(Ease::Linear));
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    Frame();
    seen.push_back(x);
  }
  EXPECT_EQ(seen, (std::vector<float>{1.5f, 2, 1.5f, 1}));
}

TEST_F(SequenceTest, NestedDelayCountsInItsPlace) {
  float a = -1, b = -1;
  Sequence s = Sequence::Create();
  // The delay takes up room on the timeline: a's slot is 0 to 0.5 and it moves from 0.25 on, so b
  // starts at 0.5. After three frames a is (0.375 - 0.25) / 0.25 = 0.5.
  s.Append(Ramp(a, 0.25f).SetDelay(0.25f)).Append(Ramp(b, 0.25f));
  EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
  Frame();
  EXPECT_EQ(a, -1);
  Frames(2);
  EXPECT_FLOAT_EQ(a, 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
  float a = -1, b = -1;
  Sequence s = Sequence::Create();
  // Each prepend shifts what is already there: a starts at 0, moves to 0.25 with the interval, and
  // to 0.5 once b goes in front.
  s.Append(Ramp(a, 0.25f)).PrependInterval(0.25f).Prepend(Ramp(b, 0.25f));  // b 0..0.25, a 0.5..0.75
  EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
  Frame();
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(a, -1);
  Frames(4);  // 0.625
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, JoinGoesWithTheItemAddedLast) {
  float a = -1, b = -1, c = -1;
  Sequence s = Sequence::Create();
  // Join takes the start of b, 0.5, although Insert placed it. Joined to a at 0, c would already
  // have reached 1 at 0.625.
  s.Append(Ramp(a, 1)).Insert(0.5f, Ramp(b, 0.25f)).Join(Ramp(c, 0.25f));
  Frames(5);  // 0.625
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunCallbacksEveryCycle) {
  float x = -1;
  Sequence s = Sequence::Create();
  s.AppendCallback(Mark("begin")).Append(Ramp(x, 0.25f)).AppendCallback(Mark("end")).SetLoops(2);
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    Frame();
    seen.push_back(x);
  }
  // The step that ends cycle one at 0.25 also rewinds to the start of cycle two, so frame 2 shows
  // 0 and not 1. No cycle follows the second, so x rests at 1.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(events_, (std::vector<std::string>{"begin", "end", "begin", "end"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  float a = -1, b = -1;
  Sequence s = Sequence::Create();
  s.Append(Ramp(a, 0.25f)).Append(Ramp(b, 0.25f)).AppendCallback(Mark("end")).SetLoops(2, LoopType::Yoyo);
  std::vector<std::pair<float, float>> seen;
  for (int i = 0; i < 8; ++i) {
    Frame();
    seen.emplace_back(a, b);
  }
  // The turn is at 0.5, frame 4. Frame 5, at 0.625, stands at 0.5 - 0.125 = 0.375 on the timeline,
  // where b is 0.5 again. Played back past its start, b stays at 0, the start value, and does not
  // return to -1.
  const std::vector<std::pair<float, float>> expected = {{0.5f, -1}, {1, 0}, {1, 0.5f}, {1, 1},
                                                         {1, 0.5f},  {1, 0}, {0.5f, 0}, {0, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(events_, (std::vector<std::string>{"end"}));  // forward passes only
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessSequenceRunsItsFirstCallbackEachCycle) {
  int cycles = 0;
  Sequence s = Sequence::Create();
  s.AppendCallback([&] { ++cycles; }).AppendInterval(0.25f).SetLoops(-1);
  Frames(8);  // 1 s: cycles start at 0, 0.25, 0.5, 0.75 and 1.0
  EXPECT_EQ(cycles, 5);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, OneLargeStepRunsEverythingInOrder) {
  float a = -1, b = -1;
  Sequence s = Sequence::Create();
  s.AppendCallback(Mark("a"))
      .Append(Ramp(a, 0.25f).OnComplete(Mark("a done")))
      .AppendCallback(Mark("b"))
      .Append(Ramp(b, 0.25f))
      .AppendCallback(Mark("c"))
      .InsertCallback(0.375f, Mark("inserted"))
      .OnComplete(Mark("complete"));
  // A single step passes the whole 0.5 s timeline, and items still run by time and not by order of
  // adding: "inserted", at 0.375, falls between "b" at 0.25 and "c" at 0.5. At 0.25 the nested
  // tween completes before the callback that follows it.
  Frame(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"a", "a done", "b", "inserted", "c", "complete"}));
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
  float x = -1;
  Sequence inner = Sequence::Create();
  inner.Append(Ramp(x, 0.25f)).AppendCallback(Mark("inner"));
  Sequence outer = Sequence::Create();
  // The inner sequence takes a 0.25 s slot from 0.25 to 0.5. Its own last callback and the outer
  // one fall on the same time, and the inner one runs first.
  outer.AppendInterval(0.25f).Append(inner).AppendCallback(Mark("outer"));
  EXPECT_FLOAT_EQ(outer.Duration(), 0.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_TRUE(events_.empty());
  Frame();
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestAtOnce) {
  float x = -1;
  Sequence s = Sequence::Create();
  s.Append(Ramp(x, 1)).InsertCallback(0.5f, Mark("mid")).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Frame();
  // Completing from 0.125 passes the callback at 0.5 on the way to the end, then reports
  // completion and last the kill.
  s.Kill(true);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"mid", "complete", "kill"}));
}

TEST_F(SequenceTest, KillWithoutCompleteStopsWhereItIs) {
  float x = -1;
  Tween nested = Ramp(x, 1).OnKill(Mark("nested kill"));
  Sequence s = Sequence::Create();
  s.Append(nested).InsertCallback(0.5f, Mark("mid")).OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Frame();
  EXPECT_TRUE(nested.IsActive());
  s.Kill();
  // Eight more frames would carry the sequence past its end at 1 s, so a leftover step or callback
  // would show.
  Frames(8);
  EXPECT_FLOAT_EQ(x, 0.125f);
  EXPECT_FALSE(nested.IsActive());
  EXPECT_EQ(events_, (std::vector<std::string>{"nested kill", "kill"}));
}

TEST_F(SequenceTest, KillingANestedTweenLeavesTheRestRunning) {
  float a = -1, b = -1;
  Tween first = Ramp(a, 0.5f);
  Sequence s = Sequence::Create();
  s.Append(first).Join(Ramp(b, 0.5f)).AppendCallback(Mark("end"));
  Frame();
  // a stops at 0.125 / 0.5 = 0.25. The callback stays at 0.5, behind b, and still runs.
  first.Kill();
  Frames(3);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"end"}));
}

TEST_F(SequenceTest, NestedTweensFollowTheSequenceNotTheirOwnControls) {
  float x = -1;
  Tween nested = Ramp(x, 1);
  Sequence s = Sequence::Create();
  s.Append(nested);
  nested.Pause();  // no effect inside a sequence
  Frame();
  EXPECT_FLOAT_EQ(x, 0.125f);
  s.Pause();
  // A nested tween's playing state is that of its sequence, so pausing the sequence shows in the
  // nested handle.
  EXPECT_FALSE(nested.IsPlaying());
  Frame();
  EXPECT_FLOAT_EQ(x, 0.125f);
  s.Play();
  Frame();
  EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(SequenceTest, ChangesAfterTheFirstStepAreRefused) {
  LogCapture log;
  float late = -1;
  Sequence s = Sequence::Create();
  s.AppendInterval(1);
  Frame();
  // The refusal leaves the duration at 1 and drops the callback, which must not run on its own
  // either.
  s.Append(Ramp(late, 0.25f)).AppendCallback(Mark("late"));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_TRUE(log.Contains("cannot change once it has started"));
  Frame();
  EXPECT_FLOAT_EQ(late, 0.5f);  // the refused tween runs on its own
  EXPECT_TRUE(events_.empty());
}

TEST_F(SequenceTest, ATweenThatHasStartedCannotJoin) {
  LogCapture log;
  float x = -1;
  Tween t = Ramp(x, 1);
  Frame();
  Sequence s = Sequence::Create();
  // One step was enough to start t. The sequence stays empty, and t goes on by itself to 2 * 0.125
  // = 0.25.
  s.Append(t);
  EXPECT_FLOAT_EQ(s.Duration(), 0);
  EXPECT_TRUE(log.Contains("has started cannot join"));
  Frame();
  EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(SequenceTest, ATweenBelongsToOneSequence) {
  float x = -1;
  Tween t = Ramp(x, 0.5f);
  Sequence first = Sequence::Create();
  first.Append(t);
  Sequence second = Sequence::Create();
  // t already sits in first, so appending it again is refused, while first as a whole may still be
  // nested. Had both gone in, the duration would be 1.
  second.Append(t).Append(first);
  EXPECT_FLOAT_EQ(second.Duration(), 0.5f);  // only `first` went in
  Frame();
  EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(SequenceTest, EmptySequenceCompletesAtItsFirstStep) {
  Sequence s = Sequence::Create();
  // With no items the duration is zero, so the first step already reaches the end and the handle
  // goes inactive.
  s.OnComplete(Mark("complete"));
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"complete"}));
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace engine
