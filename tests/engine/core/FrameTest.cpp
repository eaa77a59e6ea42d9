// Frame order, the Time facade, clocks and the frame runner.
#include "engine/core/Application.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;

namespace {

// Notes every phase it takes part in, once things are running.
class PhaseProbe : public Component {
 public:
  explicit PhaseProbe(Journal& j) : journal_(j) {}
  void Called() { journal_.Add("Invoke"); }
  // The co_await comes first in the loop, so nothing is written when the routine is started. Each
  // later resume writes one entry and then waits again.
  Routine Next() {
    for (;;) {
      co_await NextFrame();
      journal_.Add("Routine");
    }
  }
  Routine End() {
    for (;;) {
      co_await EndOfFrame();
      journal_.Add("EndOfFrame");
    }
  }

 protected:
  void Start() override { journal_.Add("Start"); }
  void Update() override {
    journal_.Add("Update");
    Invoke(&PhaseProbe::Called, 0);
    // Destroy is deferred, so the OnDestroy note of this short-lived object marks where in the
    // frame pending destructions are carried out. A new one is made on every Update, which gives
    // each frame its own entry.
    Object::Destroy(&Object::Create("Doomed").AddComponent<Doomed>(journal_).gameObject());
  }
  void LateUpdate() override { journal_.Add("LateUpdate"); }

  // Update may name this class before its declaration because member function bodies are compiled
  // with the whole enclosing class in view.
  class Doomed : public Component {
   public:
    explicit Doomed(Journal& j) : journal_(j) {}

   protected:
    void OnDestroy() override { journal_.Add("Destroy"); }
    Journal& journal_;
  };
  Journal& journal_;
};

using FrameTest = EngineTest;

// The systems are added in an order that differs from the expected one, so the phase must decide
// when they run. Invoke is absent from the first frame: the zero-delay call queued in Update of
// frame 1 runs in frame 2, and the one queued in frame 2 waits for frame 3.
TEST_F(FrameTest, PhasesRunInTheDocumentedOrder) {
  for (auto [phase, name] : {std::pair{FramePhase::Render, "Render"},
                             {FramePhase::Input, "Input"},
                             {FramePhase::Layout, "Layout"},
                             {FramePhase::Tweens, "Tweens"}})
    engine.AddSystem(phase, [this, name = name] { journal.Add(name); });
  PhaseProbe& p = Object::Create("P").AddComponent<PhaseProbe>(journal);
  p.StartRoutine(p.Next());
  p.StartRoutine(p.End());
  Frame();
  EXPECT_EQ(journal.Take(), "Input Start Update Routine Tweens LateUpdate Layout Render EndOfFrame Destroy");
  Frame();
  EXPECT_EQ(journal.Take(), "Input Update Invoke Routine Tweens LateUpdate Layout Render EndOfFrame Destroy");
}

TEST_F(FrameTest, SystemsRunInOrderAddedAndCanBeRemovedWhileRunning) {
  int second = 0;
  // Captured by reference because the first system is added before the second one's id exists. The
  // id is read when the system runs, by which time it has been assigned.
  int id2 = 0;
  engine.AddSystem(FramePhase::Input, [&] {
    journal.Add("first");
    // Runs in both frames, so the second time it passes an id that is already gone, and the frame
    // must carry on regardless.
    engine.RemoveSystem(id2);
  });
  id2 = engine.AddSystem(FramePhase::Input, [&] { ++second; });
  engine.AddSystem(FramePhase::Input, [] { throw std::runtime_error("system failed"); });
  LogCapture log;
  Frames(2);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(journal.Take(), "first first");
  EXPECT_TRUE(log.Contains("system failed"));
}

// Services that make themselves on first use add their system from inside a running one. The
// capture is small, so it lives inside the system's own entry (under ASan, a moved entry shows).
TEST_F(FrameTest, ASystemThatAddsSystemsKeepsItsOwnCaptures) {
  engine.AddSystem(FramePhase::Input, [this] {
    // The frame count is already 1 while the first frame's systems run. The test on it makes the
    // adds happen once, so frame 2 shows exactly eight "added" entries.
    if (Time::frameCount() == 1)
      for (int i = 0; i < 8; ++i) engine.AddSystem(FramePhase::Input, [this] { journal.Add("added"); });
    journal.Add("owner");  // `this` is read from the capture after the adds
  });
  Frame();
  EXPECT_EQ(journal.Take(), "owner");  // the new ones wait for the next frame
  Frame();
  EXPECT_EQ(journal.Take(), "owner added added added added added added added added");
}

TEST_F(FrameTest, TimeFacadeFollowsTheSteps) {
  EXPECT_EQ(Time::frameCount(), 0);
  Frame(0.1f);
  // The scale applies to the second step alone: game time is 0.1 + 0.2 * 0.5 = 0.2, while unscaled
  // time is 0.1 + 0.2 = 0.3.
  Time::SetTimeScale(0.5f);
  Frame(0.2f);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.2f, 1e-6);
  EXPECT_NEAR(Time::time(), 0.2f, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 0.3f, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.3f, 1e-6);
  // A negative scale is clamped to 0.
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0);
  Frame(-1);  // a clock going backwards is no time at all
  EXPECT_NEAR(Time::unscaledTime(), 0.3f, 1e-6);
  Time::SetTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  // Both facades share one setting, and a rate of 0 reads back as -1.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Time::targetFrameRate(), -1);
}

// The second reading is 0.25 s after the first and passes through whole. The 5 s stall is cut to a
// game delta of 1/3 s, yet real time still counts it in full: 0.25 + 5 = 5.25.
TEST_F(FrameTest, ClockStepsUseTheDifferenceAndCapTheGameDelta) {
  ManualClock clock(0.25);
  engine.Step(clock);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0) << "first reading of a clock";
  clock.Advance();
  engine.Step(clock);
  EXPECT_NEAR(Time::deltaTime(), 0.25f, 1e-6);
  clock.Advance(5);
  engine.Step(clock);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6) << "a stall does not jump the game ahead";
  EXPECT_NEAR(Time::realtimeSinceStartup(), 5.25f, 1e-5);
}

class Quitter : public Component {
 public:
  // Compared with the engine's total frame count, not with the frames of the current run.
  int at = 0;

 protected:
  void Update() override {
    if (Time::frameCount() == at) Application::Quit();
  }
};

TEST_F(FrameTest, HeadlessRunnerStepsAFixedSixtiethUntilTheLimitOrQuit) {
  RunResult r = RunHeadless(engine, 30);
  EXPECT_EQ(r.frames, 30);
  EXPECT_EQ(r.reason, RunEnd::FrameLimit);
  EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 60, 1e-6);

  // Thirty frames have already run, so frame 40 is the tenth of the next run. The limit of -1 sets
  // no bound, which leaves Quit to end it.
  Object::Create("Q").AddComponent<Quitter>().at = 40;
  r = RunHeadless(engine, -1);
  EXPECT_EQ(r.reason, RunEnd::Quit);
  EXPECT_EQ(r.frames, 10) << "the frame that asked to quit completes";
  EXPECT_EQ(RunHeadless(engine, 5).frames, 0) << "quitting stays quitting";
}

class FakeWindow : public Backend {
 public:
  // With closeAt at 3, polls 1 and 2 return true and poll 3 returns false. That ends the run
  // before a third step or present, hence two frames.
  int polls = 0, presents = 0, closeAt = 3;
  bool PollEvents() override { return ++polls < closeAt; }
  void Present() override { ++presents; }
};

TEST_F(FrameTest, RunnerPollsAndPresentsEveryFrameAndStopsWhenTheWindowCloses) {
  FakeWindow window;
  ManualClock clock;
  RunResult r = RunFrames(engine, clock, &window, 100);
  EXPECT_EQ(r.reason, RunEnd::WindowClosed);
  EXPECT_EQ(r.frames, 2);
  EXPECT_EQ(window.presents, 2);
  EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(FrameTest, StepInsideAFrameIsRefused) {
  LogCapture log;
  // Had the nested step been accepted, the frame count would have reached 2.
  engine.AddSystem(FramePhase::Input, [this] { engine.Step(1); });
  Frame();
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_TRUE(log.Contains("inside a frame"));
}

}  // namespace
