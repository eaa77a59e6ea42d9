// The scene helpers: root look-up, clearing and quick destruction, the camera helpers with and
// without a main camera, the delayed actions, the pool, the particle answer and the frame cap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/tools/CommonTools.h"
#include "game/tools/DelayProcessor.h"
#include "game/tools/MyTools.h"
#include "game/tools/ParticleSystemAnswer.h"
#include "game/tools/PoolManager.h"
#include "game/tools/UpdateFrame.h"

namespace game {
namespace {

using Assets::Scripts::Common::CommonTools;
using Assets::Scripts::Common::DelayProcessor;
using engine::Object;

// Exercises the scene helpers against a live engine, with time advanced by hand and log lines
// captured. Several helpers act in two stages: the visible effect comes at once, and the
// destruction or delayed call comes when frames are stepped. Tests therefore check before and
// after Seconds or Step. PoolTest builds on the same fixture for the object pool.
class SceneToolsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  // Runs whole frames until the sum reaches s, so it can overshoot by up to about a frame. Tests
  // leave a margin around the moment they expect something to happen.
  void Seconds(float s) {
    for (float t = 0; t < s; t += kFrame) engine.Step(kFrame);
  }
  static std::vector<std::string> Names(const std::vector<Object*>& objects) {
    std::vector<std::string> names;
    for (Object* o : objects) names.push_back(o->name());
    return names;
  }
  static Object& WithChildren(const char* name, std::vector<const char*> children) {
    Object& parent = Object::Create(name);
    for (const char* c : children) Object::Create(c, &parent);
    return parent;
  }

  engine::Engine engine;
  engine::LogCapture log;
};

// Two roots share the name, and the one created first is returned. Case, partial names and
// children do not match.
TEST_F(SceneToolsTest, FindSceneRootMatchesTheWholeNameOfARootOnly) {
  Object& first = Object::Create("Board");
  Object::Create("Board");
  Object::Create("Inner", &first);
  EXPECT_EQ(CommonTools::FindSceneRoot("Board"), &first);
  EXPECT_EQ(CommonTools::FindSceneRoot("board"), nullptr);
  EXPECT_EQ(CommonTools::FindSceneRoot("Boar"), nullptr);
  EXPECT_EQ(CommonTools::FindSceneRoot("Inner"), nullptr);
}

TEST_F(SceneToolsTest, ClearingEmptiesTheContainerAtOnceAndDestroysAtTheEndOfTheFrame) {
  // Both clearing functions must give the same result, so the whole sequence runs once for each.
  for (auto clear : {&CommonTools::ClearContainerGo, &CommonTools::StableClearContainerGo}) {
    Object& box = WithChildren("Box", {"a", "b", "c"});
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    engine::Ref<Object> child = &box.GetChild(1);
    clear(box);
    EXPECT_EQ(box.childCount(), 0);
    // The children are moved under this inactive root, which takes them out of the box at once and
    // keeps their order. The spelling is the one the helper uses, so the look-up must match it.
    Object* bin = CommonTools::FindSceneRoot("_Destory");
    ASSERT_NE(bin, nullptr);
    EXPECT_FALSE(bin->activeSelf());
    EXPECT_EQ(Names(CommonTools::GetAllChildren(*bin)), (std::vector<std::string>{"a", "b", "c"}));
    engine.Step(kFrame);
    EXPECT_FALSE(child);
    EXPECT_EQ(CommonTools::FindSceneRoot("_Destory"), nullptr);
    // Removes the emptied box, so the second round starts without leftovers.
    Object::DestroyImmediate(&box);
  }
}

TEST_F(SceneToolsTest, QuickDestroyAndChildrenUnactive) {
  Object& box = WithChildren("Box", {"a", "b"});
  Object& inner = Object::Create("deep", &box.GetChild(0));
  engine::Ref<Object> deep = &inner;
  CommonTools::QuickDestroy(box.transform(), "missing");  // nothing happens
  // The path is relative to the given transform, with a slash between levels. The target is
  // switched off and detached immediately but stays readable until the frame ends, which is why
  // inner can still be checked.
  CommonTools::QuickDestroy(box.transform(), "a/deep");
  EXPECT_FALSE(inner.activeSelf());
  EXPECT_EQ(box.GetChild(0).childCount(), 0);
  engine.Step(kFrame);
  EXPECT_FALSE(deep);

  CommonTools::ChildrenUnactive(box.transform());
  for (Object* c : CommonTools::GetAllChildren(box)) EXPECT_FALSE(c->activeSelf()) << c->name();

  box.transform().SetPosition({1, 2, 3});
  // The distance is added to y alone: 2 + 1.5 = 3.5.
  CommonTools::MoveUp(box.transform(), 1.5f);
  EXPECT_EQ(box.transform().position(), (engine::Vector3{1, 3.5f, 3}));
}

// Without a tagged camera the helpers return the zero vector and write a log line. With one, they
// must agree with the camera's own conversion.
TEST_F(SceneToolsTest, CameraHelpersUseTheTaggedCameraAndLogWithoutOne) {
  EXPECT_EQ(CommonTools::GetScreenPosition({1, 1, 0}), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(CommonTools::CamWorldPosition({540, 960, 0}, 10), (engine::Vector3{0, 0, 0}));
  EXPECT_TRUE(log.Contains("no camera tagged MainCamera"));

  Object& cameraObject = Object::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  const engine::Vector3 world{1.5f, -2, 0};
  EXPECT_EQ(CommonTools::GetScreenPosition(world), camera.WorldToScreenPoint(world));
  EXPECT_EQ(CommonTools::ScreenPosition(world), camera.WorldToScreenPoint(world));
  const engine::Vector3 screen = CommonTools::GetScreenPosition(world);
  // The point goes to the screen and back. The depth of 5 does not change x and y in this view, so
  // those two are compared and z is left out.
  const engine::Vector3 back = CommonTools::CamWorldPosition({screen.x, screen.y, 0}, 5);
  EXPECT_NEAR(back.x, world.x, 1e-4f);
  EXPECT_NEAR(back.y, world.y, 1e-4f);
}

// Near and Far lie on the same line of sight at different depths, and both must be reported, so
// the ray does not stop at the first collider. Aside is 4 units to the left, out of its way.
TEST_F(SceneToolsTest, ThePointerRayFindsTheCollidersUnderIt) {
  EXPECT_TRUE(CommonTools::MainCamRayHit().empty());
  EXPECT_TRUE(log.Contains("MainCamRayHit: no camera tagged MainCamera"));

  Object& cameraObject = Object::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  Object& near = Object::Create("Near");
  near.transform().SetPosition({1, 1, 0});
  near.AddComponent<engine::BoxCollider>();
  Object& far = Object::Create("Far");
  far.transform().SetPosition({1, 1, 5});
  far.AddComponent<engine::SphereCollider>();
  Object& aside = Object::Create("Aside");
  aside.transform().SetPosition({-3, 1, 0});
  aside.AddComponent<engine::BoxCollider>();

  const engine::Vector3 screen = camera.WorldToScreenPoint({1, 1, 0});
  engine::Input::InjectPointerMove({screen.x, screen.y});
  // The injected pointer position takes effect with the next frame, so a step is needed before the
  // ray is cast.
  engine.Step(kFrame);
  EXPECT_EQ(CommonTools::MainCamRayHit().size(), 2u);
  EXPECT_TRUE(CommonTools::MainCamHitTar(near));
  EXPECT_TRUE(CommonTools::MainCamHitTar(far));
  EXPECT_FALSE(CommonTools::MainCamHitTar(aside));
}

// Switching the owner off drops the waiting action, and switching it on again does not bring it
// back. Disabling just the component leaves the action running, and destroying the owner ends it.
TEST_F(SceneToolsTest, ADelayedActionRunsOnceUnlessItsOwnerIsSwitchedOff) {
  struct Case {
    const char* name;
    std::function<void(Object&)> meanwhile;
    int runs;
  };
  const Case cases[] = {
      {"left alone", [](Object&) {}, 1},
      {"switched off", [](Object& o) { o.SetActive(false); }, 0},
      {"off and on again",
       [](Object& o) {
         o.SetActive(false);
         o.SetActive(true);
       },
       0},
      {"disabled component", [](Object& o) { o.GetComponent<DelayProcessor>()->SetEnabled(false); }, 1},
      {"destroyed", [](Object& o) { Object::Destroy(&o); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& owner = Object::Create("Owner");
    engine::Ref<Object> alive = &owner;
    auto& component = owner.AddComponent<DelayProcessor>();
    int runs = 0;
    MyTools::DelayerToInvoke(
        component, [&runs] { ++runs; }, 0.5f);
    // The change comes at 0.25 s, before the 0.5 s delay is over. The first check follows at about
    // 0.75 s, and one more second shows that nothing runs late or twice.
    Seconds(0.25f);
    c.meanwhile(owner);
    Seconds(0.5f);
    EXPECT_EQ(runs, c.runs);
    Seconds(1);
    EXPECT_EQ(runs, c.runs);
    // The "destroyed" case has already lost its owner, so the Ref is asked before the clean-up.
    if (alive) Object::DestroyImmediate(alive.Get());
  }
}

TEST_F(SceneToolsTest, DelaysCountGameTime) {
  Object& owner = Object::Create("Owner");
  auto& component = owner.AddComponent<DelayProcessor>();
  int runs = 0;
  MyTools::DelayerToInvoke(
      component, [&runs] { ++runs; }, 0.2f);
  DelayProcessor::DelayProcess(0.2f, [&runs] { ++runs; });
  // At scale 0 a full second of frames adds no game time, so neither delay advances. Back at scale
  // 1, 0.3 s covers the 0.2 s of both the component's action and the shared runner's.
  engine::Time::SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(runs, 0);
  engine::Time::SetTimeScale(1);
  Seconds(0.3f);
  EXPECT_EQ(runs, 2);
}

// The three calls must end up on one root object with one component. Actions finish by their own
// delay and not by call order: at 0.2 s just "fast" has run, and "slow" follows by 0.6 s.
TEST_F(SceneToolsTest, DelayProcessSharesOneRunnerAndEachActionWaitsItsOwnTime) {
  std::vector<std::string> ran;
  DelayProcessor::DelayProcess(0.5f, [&] { ran.push_back("slow"); });
  DelayProcessor::DelayProcess(0.1f, [&] { ran.push_back("fast"); });
  DelayProcessor::DelayProcess(0.1f, nullptr);  // an empty action just ends
  Object* runner = CommonTools::FindSceneRoot("_DelayProcessor");
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->GetComponents<DelayProcessor>().size(), 1u);
  // FindSceneRoot stops at its first match, so a second runner would go unnoticed without counting
  // the roots.
  int roots = 0;
  for (Object* r : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (r->name() == "_DelayProcessor") ++roots;
  EXPECT_EQ(roots, 1);
  Seconds(0.2f);
  EXPECT_EQ(ran, (std::vector<std::string>{"fast"}));
  Seconds(0.4f);
  EXPECT_EQ(ran, (std::vector<std::string>{"fast", "slow"}));

  // A runner object made by the scene is taken as it is, its component added once.
  Object::DestroyImmediate(runner);
  Object& own = Object::Create("_DelayProcessor");
  DelayProcessor::DelayProcess(0, [&] { ran.push_back("own"); });
  EXPECT_NE(own.GetComponent<DelayProcessor>(), nullptr);
  Seconds(0.1f);
  EXPECT_EQ(ran.back(), "own");
}

// Supplies pools whose objects carry running numbers, so a test can tell from a name when an
// object was made and whether a refill took place.
class PoolTest : public SceneToolsTest {
 protected:
  PoolManager& MakePool(int count, std::vector<engine::Template> templates) {
    Object& o = Object::Create("Pool");
    auto& pool = o.AddComponent<PoolManager>();
    pool.objectsCount = count;
    pool.objectPrefab = std::move(templates);
    Object& born = Object::Create("Born");
    born.transform().SetPosition({3, 4, 0});
    pool.bornPos = born;
    return pool;
  }
  // The template captures this fixture for the counter, which is shared by every template made
  // here: "a" and "b" draw from the same sequence.
  engine::Template Named(std::string name) {
    return [this, name](Object* parent) -> Object& {
      return Object::Create(name + std::to_string(++made), parent);
    };
  }
  int made = 0;
};

// The first request on an empty pool makes objectsCount copies, 3 here, hands out ball1 and keeps
// the other two inactive in the queue.
TEST_F(PoolTest, AnEmptyPoolRefillsAndHandsOutTheFirstMade) {
  PoolManager& pool = MakePool(3, {Named("ball")});
  Object* first = pool.GetFromPool();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "ball1");
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->parent(), &pool.gameObject());
  EXPECT_EQ(first->transform().position(), (engine::Vector3{3, 4, 0}));
  ASSERT_EQ(pool.availableObjects.size(), 2u);
  for (auto& queued : pool.availableObjects) EXPECT_FALSE(queued->activeSelf());

  // The returned object joins the end of the queue, giving ball2, ball3, ball1. The next request
  // takes ball2 without a refill, so made stays at 3.
  pool.ReturnPool(*first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool.GetFromPool()->name(), "ball2");  // oldest first
  EXPECT_EQ(made, 3);
}

// If the second return were queued as well, two later requests would receive the same object. It
// is refused with a log line, so the second request finds the queue empty and a refill makes
// ball2.
TEST_F(PoolTest, AnObjectReturnedTwiceIsQueuedOnce) {
  PoolManager& pool = MakePool(1, {Named("ball")});
  Object* ball = pool.GetFromPool();
  pool.ReturnPool(*ball);
  pool.ReturnPool(*ball);
  EXPECT_EQ(pool.availableObjects.size(), 1u);
  EXPECT_TRUE(log.Contains("already in the pool"));
  EXPECT_EQ(pool.GetFromPool(), ball);
  EXPECT_EQ(pool.GetFromPool()->name(), "ball2");  // a fresh one, not the same object again
}

TEST_F(PoolTest, NothingToHandOutGivesNullAndALine) {
  struct Case {
    const char* name;
    int count;
    bool withTemplate;
    const char* line;
  };
  const Case cases[] = {
      {"no count", 0, true, "the pool is empty"},
      {"negative count", -2, true, "the pool is empty"},
      {"no template", 3, false, "no template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases expect the same text, so without clearing, the line from the first would satisfy
    // the second.
    log.Clear();
    PoolManager& pool = MakePool(c.count, c.withTemplate ? std::vector<engine::Template>{Named("x")}
                                                         : std::vector<engine::Template>{});
    EXPECT_EQ(pool.GetFromPool(), nullptr);
    EXPECT_TRUE(pool.availableObjects.empty());
    EXPECT_EQ(pool.gameObject().childCount(), 0);
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
  }
  // A list entry that holds no function counts as no template, although the list itself is not
  // empty.
  PoolManager& emptyEntry = MakePool(2, {engine::Template{}});
  EXPECT_EQ(emptyEntry.GetFromPool(), nullptr);
  EXPECT_TRUE(log.Contains("no template"));
}

// The template is drawn anew for each copy, not once per refill. With an even draw, 40 copies of
// one kind would have a chance of 2 in 2^40, so both counts are expected to be above zero.
TEST_F(PoolTest, EachCopyDrawsItsTemplate) {
  PoolManager& pool = MakePool(40, {Named("a"), Named("b")});
  pool.FillPool();
  int a = 0, b = 0;
  for (auto& o : pool.availableObjects) (o->name()[0] == 'a' ? a : b)++;
  EXPECT_EQ(a + b, 40);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
}

// An unset effect gives a log line and nothing else. A stopped effect is started by the call.
TEST_F(SceneToolsTest, ParticleAnswerRestartsOnlyAStoppedEffect) {
  Object& o = Object::Create("Sparks");
  auto& effect = o.AddComponent<engine::ParticleSystem>();
  auto& answer = o.AddComponent<ParticleSystemAnswer>();
  answer.PlayParticleSystem();
  EXPECT_TRUE(log.Contains("no particle effect"));
  answer.particleSystem = effect;
  ASSERT_TRUE(effect.isStopped());
  answer.PlayParticleSystem();
  EXPECT_TRUE(effect.isPlaying());
  effect.Pause();
  answer.PlayParticleSystem();  // paused is not stopped: left alone
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(SceneToolsTest, UpdateFrameCapsTheRateAndShowsTheMeasuredOne) {
  struct Case {
    int fps, cap;
  };
  // An FPS of 0 means no choice was made and gives the cap of 60; 30 is taken as it stands.
  for (const Case c : {Case{0, 60}, Case{30, 30}}) {
    engine::Engine fresh;
    Object& o = Object::Create("UpdateFrame");
    Object& readout = Object::CreateUI("Fps", nullptr);
    auto& text = readout.AddComponent<engine::Text>();
    {
      // The cap and the readout are set up at start-up, so the fields must be filled before this
      // scope closes.
      engine::BuildScope scope;
      auto& frame = o.AddComponent<UpdateFrame>();
      frame.FPS = c.fps;
      frame.showFPS = true;
      frame.m_Text = text;
    }
    EXPECT_EQ(engine::Application::targetFrameRate(), c.cap);
    // The object moves to the scene that survives scene changes, so the cap and readout stay in
    // place.
    EXPECT_EQ(o.scene(), &engine::SceneManager::DontDestroyScene());
    // Eighty frames of 1/32 s make 2.5 s, enough for a measurement to complete, and the exact step
    // keeps rounding from turning 32 into 31 or 33.
    for (int i = 0; i < 80; ++i) fresh.Step(1.0f / 32);  // 32 frames a second (exact in binary)
    EXPECT_EQ(text.text, "32");
    EXPECT_EQ(o.GetComponent<UpdateFrame>()->currentFps(), 32);
  }
}

}  // namespace
}  // namespace game
