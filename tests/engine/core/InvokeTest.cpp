// Delayed calls keyed by member function: game time, next-frame zero delay, repeats, cancelling.
#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;

namespace {

class Timer : public Component {
 public:
  explicit Timer(Journal& j) : journal_(j) {}
  void Tick() { journal_.Add("Tick@" + std::to_string(Time::frameCount())); }
  void Tock() { journal_.Add("Tock@" + std::to_string(Time::frameCount())); }
  void Fail() { throw std::runtime_error("tick failed"); }
  // Writes its entry before cancelling, so an unwanted second run would show in the journal.
  void CancelSelf() {
    journal_.Add("Cancel@" + std::to_string(Time::frameCount()));
    CancelInvoke(&Timer::CancelSelf);
  }
  bool scheduleInUpdate = false;

 protected:
  void Update() override {
    journal_.Add("Update@" + std::to_string(Time::frameCount()));
    if (scheduleInUpdate) {
      // Cleared first so that later Updates do not schedule again and the test sees a single Tick.
      scheduleInUpdate = false;
      Invoke(&Timer::Tick, 0);
      // A Tick run inside Invoke would no longer be scheduled here, so the entry tells deferred
      // from immediate execution.
      journal_.Add(IsInvoking(&Timer::Tick) ? "pending" : "ran-inside");
    }
  }
  Journal& journal_;
};

class InvokeTest : public EngineTest {
 protected:
  // Base class members are constructed before this initializer runs, so the fixture's engine
  // already exists when Create needs a current one. The engine owns the object; this is just a
  // reference to its component.
  Timer& timer = Object::Create("T").AddComponent<Timer>(journal);
};

TEST_F(InvokeTest, ZeroDelayRunsInTheNextFramesInvokePhaseNeverInsideTheCall) {
  Frame();  // Start
  journal.Take();
  timer.scheduleInUpdate = true;
  Frame();
  EXPECT_EQ(journal.Take(), "Update@2 pending");
  Frame();
  EXPECT_EQ(journal.Take(), "Update@3 Tick@3") << "after Update, in the next frame";
}

// Four steps give 0.2004 s, short of 0.25. Ten steps at scale 0 add nothing, and the fifteenth
// frame brings the total to 0.2505. The extra 0.0001 per step keeps the sums clear of the due
// time, so rounding cannot shift the frame.
TEST_F(InvokeTest, DelayCountsGameTimeAndTimeScaleZeroHoldsIt) {
  timer.Invoke(&Timer::Tick, 0.25f);
  Frames(4, 0.0501f);  // 0.2 s
  EXPECT_TRUE(timer.IsInvoking(&Timer::Tick));
  Time::SetTimeScale(0);
  Frames(10, 0.0501f);
  EXPECT_TRUE(timer.IsInvoking(&Timer::Tick));
  Time::SetTimeScale(1);
  journal.Take();
  Frame(0.0501f);
  EXPECT_EQ(journal.Take(), "Update@15 Tick@15");
  EXPECT_FALSE(timer.IsInvoking());
}

// Game time passes 0.1 in frame 2 (0.1002) and 0.2 in frame 4 (0.2004), once while the object is
// inactive and once while the component is disabled. No Update entries appear for the same reason.
TEST_F(InvokeTest, KeepsRunningWhileTheObjectIsInactiveOrTheComponentDisabled) {
  timer.Invoke(&Timer::Tick, 0.1f);
  timer.InvokeRepeating(&Timer::Tock, 0.1f, 0.1f);
  timer.gameObject().SetActive(false);
  Frames(3, 0.0501f);  // 0.15
  timer.gameObject().SetActive(true);
  timer.SetEnabled(false);
  Frames(2, 0.0501f);  // 0.25
  EXPECT_EQ(journal.Take(), "Tick@2 Tock@2 Tock@4");
}

// Tick would fall due in frame 2, but the component is gone at the end of frame 1. Tock has no
// delay, so it still gets its one run.
TEST_F(InvokeTest, DestroyingTheComponentDropsItsCalls) {
  timer.Invoke(&Timer::Tick, 0.1f);
  timer.InvokeRepeating(&Timer::Tock, 0, 0.1f);
  Object::Destroy(&timer);
  Frames(5, 0.05f);
  EXPECT_EQ(journal.Take(), "Update@1 Tock@1") << "ran once before the end-of-frame destroy";
}

TEST_F(InvokeTest, RepeatingCallsRunEveryPeriodAndPeriodZeroEveryFrame) {
  struct Case {
    float delay, period;
    const char* expected;  // over 6 frames of 0.1 s
  };
  const Case cases[] = {
      {0.2f, 0.2f, "Tock@2 Tock@4 Tock@6"},
      {0, 0, "Tock@1 Tock@2 Tock@3 Tock@4 Tock@5 Tock@6"},
      {0.3f, 0.0f, "Tock@3 Tock@4 Tock@5 Tock@6"},
      {0.15f, -1.0f, "Tock@2 Tock@3 Tock@4 Tock@5 Tock@6"},  // a negative period repeats every frame
  };
  for (const Case& c : cases) {
    // The newest engine is the current one, so Create places the object here and not in the
    // fixture's engine. Each case thus starts from frame 0 and time 0.
    Engine fresh;
    Journal j;
    Timer& t = Object::Create("T").AddComponent<Timer>(j);
    t.SetEnabled(false);
    t.InvokeRepeating(&Timer::Tock, c.delay, c.period);
    // Steps are slightly over 0.1 s so that due times are clearly passed: 0.2 is reached in frame
    // 2 at 0.2002, and 0.15 is also first passed there.
    for (int i = 0; i < 6; ++i) fresh.Step(0.1f + 1e-4f);
    EXPECT_EQ(j.Take(), c.expected) << "delay " << c.delay << " period " << c.period;
  }
}

TEST_F(InvokeTest, CancelByMethodLeavesTheOthers) {
  timer.SetEnabled(false);
  timer.Invoke(&Timer::Tick, 0.1f);
  timer.Invoke(&Timer::Tick, 0.2f);
  timer.Invoke(&Timer::Tock, 0.1f);
  EXPECT_TRUE(timer.IsInvoking(&Timer::Tick));
  // Cancelling goes by method, so both pending Ticks are dropped together, while Tock stays and
  // runs in frame 2.
  timer.CancelInvoke(&Timer::Tick);
  EXPECT_FALSE(timer.IsInvoking(&Timer::Tick));
  EXPECT_TRUE(timer.IsInvoking(&Timer::Tock));
  EXPECT_TRUE(timer.IsInvoking());
  Frames(5, 0.0501f);
  EXPECT_EQ(journal.Take(), "Tock@2");
  timer.InvokeRepeating(&Timer::Tick, 0, 0.1f);
  // Without an argument every pending call of the component goes, repeating ones included.
  timer.CancelInvoke();
  EXPECT_FALSE(timer.IsInvoking());
  Frames(3);
  EXPECT_EQ(journal.Take(), "");
}

// The entry is removed while it is being executed, so the scheduler must neither run it again nor
// put it back for the next period.
TEST_F(InvokeTest, RepeatingCallMayCancelItselfWhileRunning) {
  timer.SetEnabled(false);
  timer.InvokeRepeating(&Timer::CancelSelf, 0, 0);
  Frames(3);
  EXPECT_EQ(journal.Take(), "Cancel@1");
}

// Fail is scheduled ahead of Tick, so Tick@1 shows that the exception does not stop the remaining
// calls of that frame. The failing call also keeps its place as a repeat.
TEST_F(InvokeTest, ExceptionInACallIsLoggedAndRepeatsGoOn) {
  LogCapture log;
  timer.SetEnabled(false);
  timer.InvokeRepeating(&Timer::Fail, 0, 0);
  timer.Invoke(&Timer::Tick, 0);
  Frames(2);
  EXPECT_TRUE(log.Contains("tick failed"));
  EXPECT_EQ(journal.Take(), "Tick@1");
  EXPECT_TRUE(timer.IsInvoking(&Timer::Fail));
}

}  // namespace
