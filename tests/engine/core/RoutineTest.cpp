// Routines: first step inside StartRoutine, each wait kind, nesting, stopping and failures.
#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;

namespace {

// Writes where a routine is at, tagged with the frame.
class Runner : public Component {
 public:
  explicit Runner(Journal& j) : journal_(j) {}
  // The frame number is read when the note is written, so a step that runs before the first
  // Frame() is tagged @0.
  void Note(const std::string& what) { journal_.Add(what + "@" + std::to_string(Time::frameCount())); }

  Routine Steps() {
    Note("a");
    co_await NextFrame();
    Note("b");
    co_await NextFrame();
    Note("c");
  }
  Routine Seconds(float s) {
    co_await WaitForSeconds(s);
    Note("game");
  }
  Routine RealSeconds(float s) {
    co_await WaitForSecondsRealtime(s);
    Note("real");
  }
  // The condition reads the flag through the pointer at each check, so the flag must outlive the
  // wait.
  Routine Until(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    Note("until");
  }
  Routine AtEnd() {
    co_await EndOfFrame();
    Note("end");
  }
  Routine Child() {
    Note("child1");
    co_await NextFrame();
    Note("child2");
  }
  Routine Parent() {
    Note("parent1");
    co_await Child();
    Note("parent2");
    co_await Routine();  // an empty routine: nothing to wait for
    Note("parent3");
  }
  // Throws only after a wait, so the exception comes up while a frame resumes the routine and not
  // inside StartRoutine.
  Routine Failing() {
    Note("fail1");
    co_await NextFrame();
    throw std::runtime_error("routine broke");
  }
  Routine CatchesChild() {
    try {
      co_await Failing();
    } catch (const std::exception& e) {
      Note(std::string("caught ") + e.what());
    }
    // Placed after the handler because C++ does not allow co_await inside a catch block. It also
    // shows that the routine can go on waiting after a handled failure.
    co_await NextFrame();
    Note("after");
  }
  Routine Forever() {
    for (;;) {
      Note("tick");
      co_await NextFrame();
    }
  }

 protected:
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("Late"); }
  Journal& journal_;
};

class RoutineTest : public EngineTest {
 protected:
  // Base class members are built first, so the engine and the journal exist when this initialiser
  // uses them.
  Runner& runner = Object::Create("R").AddComponent<Runner>(journal);
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutineThenOncePerFrameAfterUpdate) {
  runner.SetEnabled(false);  // no Update lines
  RoutineHandle h = runner.StartRoutine(runner.Steps());
  EXPECT_TRUE(h);
  EXPECT_EQ(journal.Take(), "a@0");
  Frame();
  EXPECT_EQ(journal.Take(), "b@1");
  // The second of these frames finds the routine already finished and must add nothing after c@2.
  Frame();
  Frame();
  EXPECT_EQ(journal.Take(), "c@2");
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateAndEndOfFrameAfterLateUpdateAndRender) {
  engine.AddSystem(FramePhase::Render, [this] { runner.Note("Render"); });
  // Uses up frame 1, whose notes are dropped, so that the frame under test has the number 2.
  Frame();
  journal.Take();
  // Started before the other routine but expected after it: the kind of wait decides the place in
  // the frame, not the order of starting.
  runner.StartRoutine(runner.AtEnd());
  runner.StartRoutine(runner.Steps());
  journal.Take();
  Frame();
  EXPECT_EQ(journal.Take(), "Update@2 b@2 Late@2 Render@2 end@2");
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
  runner.SetEnabled(false);
  runner.StartRoutine(runner.Seconds(0.5f));
  runner.StartRoutine(runner.RealSeconds(0.5f));
  Time::SetTimeScale(0);
  // Four frames make 0.4 s of real time, still short of 0.5. The next frame of 0.11 s brings it to
  // 0.51, so the real-time wait ends in frame 5.
  Frames(4, 0.1f);
  EXPECT_EQ(journal.Take(), "");
  Frame(0.11f);
  EXPECT_EQ(journal.Take(), "real@5");
  Frames(20, 0.1f);
  EXPECT_EQ(journal.Take(), "");
  Time::SetTimeScale(2);
  // At double speed a frame adds 0.2 s of game time: 0.2, 0.4, then 0.6 passes the 0.5 s limit.
  // That is the third frame after 25 earlier ones, hence 28.
  Frames(3, 0.1f);
  EXPECT_EQ(journal.Take(), "game@28") << "0.5 s of game time at double speed";
}

TEST_F(RoutineTest, WaitUntilIsCheckedEveryFrame) {
  runner.SetEnabled(false);
  bool ready = false;
  runner.StartRoutine(runner.Until(&ready));
  Frames(3);
  EXPECT_EQ(journal.Take(), "");
  ready = true;
  Frame();
  EXPECT_EQ(journal.Take(), "until@4");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndThenTheParentResumes) {
  runner.SetEnabled(false);
  runner.StartRoutine(runner.Parent());
  // Starting the parent also runs the first step of the routine it waits for, before StartRoutine
  // returns.
  EXPECT_EQ(journal.Take(), "parent1@0 child1@0");
  Frame();
  // The parent resumes in the same frame in which the child ends, and awaiting the empty routine
  // costs no frame.
  EXPECT_EQ(journal.Take(), "child2@1 parent2@1 parent3@1");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
  LogCapture log;
  runner.SetEnabled(false);
  runner.StartRoutine(runner.Failing());
  // Started after the failing routine, so its tick@1 shows that the exception does not cut off the
  // routines that follow in the same frame.
  runner.StartRoutine(runner.Forever());
  Frames(2);
  EXPECT_EQ(journal.Take(), "fail1@0 tick@0 tick@1 tick@2");
  EXPECT_TRUE(log.Contains("routine broke"));
  EXPECT_TRUE(log.Contains("Runner.routine"));
}

TEST_F(RoutineTest, NestedFailureResurfacesInTheParent) {
  LogCapture log;
  runner.SetEnabled(false);
  runner.StartRoutine(runner.CatchesChild());
  Frames(2);
  // The exception is rethrown at the parent's co_await in the frame where the child fails. The
  // parent's own wait then lasts until frame 2.
  EXPECT_EQ(journal.Take(), "fail1@0 caught routine broke@1 after@2");
  EXPECT_FALSE(log.Contains("routine broke")) << "handled by the parent";
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingDoesNot) {
  runner.SetEnabled(false);
  runner.StartRoutine(runner.Forever());
  Frame();
  EXPECT_EQ(journal.Take(), "tick@0 tick@1") << "disabled component: the routine goes on";
  runner.gameObject().SetActive(false);
  // Activation does not bring the routine back: it was stopped, not paused.
  runner.gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(journal.Take(), "");
}

TEST_F(RoutineTest, ParentDeactivationStopsRoutinesBelowIt) {
  Object& parent = Object::Create("P");
  runner.gameObject().SetParent(&parent);
  runner.SetEnabled(false);
  runner.StartRoutine(runner.Forever());
  // The runner's own object is not switched here. It becomes inactive only through its parent, and
  // that must stop the routine too.
  parent.SetActive(false);
  parent.SetActive(true);
  Frame();
  EXPECT_EQ(journal.Take(), "tick@0");
}

TEST_F(RoutineTest, StopRoutineStopsThatOneAndStaleHandlesDoNothing) {
  runner.SetEnabled(false);
  Runner& other = Object::Create("O").AddComponent<Runner>(journal);
  other.SetEnabled(false);
  // Even a wait of zero seconds does not finish inside StartRoutine: its note comes in frame 1.
  // The handle is then stale, which the stop calls below rely on.
  RoutineHandle done = runner.StartRoutine(runner.Seconds(0));
  RoutineHandle forever = runner.StartRoutine(runner.Forever());
  RoutineHandle mine = other.StartRoutine(other.Forever());
  Frame();
  EXPECT_EQ(journal.Take(), "tick@0 tick@0 game@1 tick@1 tick@1");
  runner.StopRoutine(done);  // finished: nothing
  runner.StopRoutine(mine);  // someone else's: nothing
  runner.StopRoutine(RoutineHandle{987654});
  runner.StopRoutine(forever);
  runner.StopRoutine(forever);
  Frame();
  // The one remaining tick belongs to the other component, so stopping its handle through runner
  // had no effect.
  EXPECT_EQ(journal.Take(), "tick@2");
  other.StopAllRoutines();
  Frame();
  EXPECT_EQ(journal.Take(), "");
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  LogCapture log;
  runner.gameObject().SetActive(false);
  // Steps() makes a routine here, but its body never begins: there is no a@0 in the journal and
  // the handle tests false.
  RoutineHandle h = runner.StartRoutine(runner.Steps());
  EXPECT_FALSE(h);
  EXPECT_EQ(journal.Take(), "");
  EXPECT_TRUE(log.Contains("Routine not started"));
}

// A routine that destroys its own object mid-step and keeps touching its component, with a local
// whose destructor reads the component when the frame is destroyed.
class SelfDestroyer : public Component {
 public:
  // Must be set before a routine starts, because the Guard in its frame writes through it when
  // destroyed.
  int* destructorsRun = nullptr;
  int steps = 0;
  // Its destructor goes through the owner, so the component's memory must last until the routine's
  // frame has been destroyed.
  struct Guard {
    SelfDestroyer* owner;
    ~Guard() { ++*owner->destructorsRun; }
  };
  Routine Run() {
    // Lives in the routine's frame, so its destructor runs when the routine ends and also when a
    // suspended frame is destroyed.
    Guard guard{this};
    co_await NextFrame();
    ++steps;
    Object::DestroyImmediate(&gameObject());
    ++steps;  // still inside the step: the component's memory stays valid until the frame ends
    co_await NextFrame();
    ++steps;  // never reached
  }
  // Waits far longer than the tests run, so its frame is still suspended when the owner goes.
  Routine Wait() {
    Guard guard{this};
    co_await WaitForSeconds(10);
  }
};

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesWithoutTouchingFreedMemory) {
  int destructors = 0;
  SelfDestroyer& s = Object::Create("S").AddComponent<SelfDestroyer>();
  s.destructorsRun = &destructors;
  Ref<SelfDestroyer> ref = s;
  s.StartRoutine(s.Run());
  s.StartRoutine(s.Wait());
  // Run() destroys the object in this frame. That must release its own frame as well as the
  // suspended one of Wait(), so the count is 2.
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(destructors, 2) << "both frames destroyed";
  Frames(2);

  SelfDestroyer& t = Object::Create("T").AddComponent<SelfDestroyer>();
  t.destructorsRun = &destructors;
  t.StartRoutine(t.Wait());
  // Unlike DestroyImmediate inside Run(), this asks for the destruction from outside a routine and
  // the next frame has carried it out, which raises the count to 3.
  Object::Destroy(&t.gameObject());
  Frame();
  EXPECT_EQ(destructors, 3);
}

TEST_F(RoutineTest, EngineTeardownDestroysPendingRoutineFrames) {
  int destructors = 0;
  {
    Engine inner;
    SelfDestroyer& s = Object::Create("S").AddComponent<SelfDestroyer>();
    s.destructorsRun = &destructors;
    // No frame is stepped before the inner engine ends, so only its teardown can destroy this
    // routine's frame.
    s.StartRoutine(s.Wait());
  }
  EXPECT_EQ(destructors, 1);
}

}  // namespace
