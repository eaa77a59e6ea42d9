// Scene loading: builders, hierarchy-order activation, async progress held at 0.9, kept objects.
#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Probe;

namespace {

// Neither the per-frame calls nor OnDisable: a scene change reads as the destroys and the new awakes.
using Quiet = enginetest::ProbeOf<enginetest::kAwake | enginetest::kOnEnable | enginetest::kStart |
                                  enginetest::kOnDestroy>;

// Builds on the engine the base fixture made, so both scenes and the loaded listener are in place
// before a test body starts. The builders run when their scene is loaded, not when it is
// registered, and write to the same journal as the listener. One Take() therefore shows destroys,
// awakes and the loaded line in their true order.
class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    SceneManager::Register(0, "Startup", [this](Scene&) {
      Object& loader = Object::Create("Loader");
      loader.AddComponent<Quiet>(journal);
      Object& service = Object::Create("Service");
      service.AddComponent<Quiet>(journal);
      Object::DontDestroyOnLoad(service);
    });
    SceneManager::Register(1, "Game", [this](Scene&) {
      Object& board = Object::Create("Board");
      Object& cell = Object::Create("Cell", &board);
      Object& hud = Object::Create("Hud");
      cell.AddComponent<Quiet>(journal);  // made before its parent's component: still activated after it
      hud.AddComponent<Quiet>(journal);
      board.AddComponent<Quiet>(journal);
    });
    // The returned number is kept because removing the listener again needs it.
    listener_ = SceneManager::AddSceneLoaded([this](Scene& s) { journal.Add("loaded:" + s.name()); });
  }
  int listener_ = 0;
};

TEST_F(SceneTest, LoadSceneBuildsActivatesInHierarchyOrderAndNotifiesBeforeStart) {
  // Outside a frame the load is finished when the call returns, so the journal is read without a
  // Frame(). The Start calls are still owed and come with the next frame.
  SceneManager::LoadScene(1);
  EXPECT_EQ(journal.Take(),
            "Board.Awake Board.OnEnable Cell.Awake Cell.OnEnable Hud.Awake Hud.OnEnable loaded:Game");
  Scene& game = SceneManager::GetActiveScene();
  EXPECT_EQ(game.buildIndex(), 1);
  EXPECT_EQ(game.name(), "Game");
  EXPECT_TRUE(game.isLoaded());
  ASSERT_EQ(game.GetRootGameObjects().size(), 2u);
  EXPECT_EQ(game.GetRootGameObjects()[0]->name(), "Board");
  Frame();
  // Two orders are at work: awakes follow the hierarchy, so Board comes before its child Cell,
  // while starts follow the AddComponent calls in the builder: Cell, Hud, Board.
  EXPECT_EQ(journal.Take(), "Cell.Start Hud.Start Board.Start") << "Start in component creation order";
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowedAndKeepsDontDestroyObjects) {
  SceneManager::LoadScene(0);
  Ref<Object> service = Object::Find("Service");
  Ref<Object> loader = Object::Find("Loader");
  ASSERT_TRUE(service);
  EXPECT_EQ(service->scene(), &SceneManager::DontDestroyScene());
  Frame();
  // Throws away the awakes and starts of scene 0, so the later empty Take() proves that the held
  // load touched no object.
  journal.Take();

  auto op = SceneManager::LoadSceneAsync(1);
  // Has to be set before the first frame runs, as a load left free to activate may be done within
  // three frames.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0);
  float last = 0;
  // Ten frames are far more than a free load needs, so ending at 0.9 shows a hold and not a load
  // still under way.
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(journal.Take(), "");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);

  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(journal.Take(),
            "Loader.OnDestroy Board.Awake Board.OnEnable Cell.Awake Cell.OnEnable Hud.Awake Hud.OnEnable "
            "loaded:Game");
  // A Ref turns false once its object is destroyed. Loader went with scene 0, while Service sat in
  // the kept scene, which is also why the journal above has no Service.OnDestroy.
  EXPECT_FALSE(loader);
  EXPECT_TRUE(service);
  EXPECT_EQ(Object::Find("Service"), service.Get());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  Frame();
  EXPECT_EQ(journal.Take(), "Cell.Start Hud.Start Board.Start");
}

TEST_F(SceneTest, APendingLoadIsFoundUntilItIsDone) {
  EXPECT_EQ(SceneManager::PendingLoad(1), nullptr);
  auto op = SceneManager::LoadSceneAsync(1);
  op->allowSceneActivation = false;
  // The very handle LoadSceneAsync gave out comes back, so a second caller can join a load already
  // running. Once the load is done the lookup gives null again.
  EXPECT_EQ(SceneManager::PendingLoad(1), op);
  EXPECT_EQ(SceneManager::PendingLoad(0), nullptr) << "another scene's";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(SceneManager::PendingLoad(1), op) << "held at 0.9";
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::PendingLoad(1), nullptr);
}

TEST_F(SceneTest, AsyncLoadAllowedFromTheStartFinishesWithinAFewFrames) {
  auto op = SceneManager::LoadSceneAsync(1);
  int frames = 0;
  // The cap of ten ends the loop if the load never finishes; the test then fails on its checks
  // instead of hanging.
  while (!op->isDone() && frames < 10) {
    Frame();
    ++frames;
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_LE(frames, 3);
  EXPECT_NE(Object::Find("Board"), nullptr);
}

// Asks for a scene change from its Update, then reads its own fields.
class SceneSwitcher : public Component {
 public:
  int after = 0;

 protected:
  void Update() override {
    if (after) return;
    SceneManager::LoadScene(1);
    // Writes to a member after asking for the scene change, which is valid only because the
    // component outlives the call and is destroyed at the end of the frame.
    ++after;
  }
};

TEST_F(SceneTest, LoadSceneDuringAFrameSwapsScenesAtTheFramesEnd) {
  SceneSwitcher& s = Object::Create("Switcher").AddComponent<SceneSwitcher>();
  AddProbe("Late");
  Ref<SceneSwitcher> ref = s;
  // Drops Late's Awake and OnEnable, leaving just what the frame itself writes.
  journal.Take();
  Frame();
  // Late still gets its Start, Update and LateUpdate although the load was asked for in this
  // frame. The new scene's Start calls are absent, since its objects appear after that part of the
  // frame. Switcher writes nothing to the journal.
  EXPECT_EQ(journal.Take(),
            "Late.Start Late.Update Late.LateUpdate Late.OnDisable Late.OnDestroy Board.Awake Board.OnEnable "
            "Cell.Awake Cell.OnEnable Hud.Awake Hud.OnEnable loaded:Game");
  EXPECT_FALSE(ref);
}

TEST_F(SceneTest, DontDestroyOnLoadOfAChildKeepsItsRoot) {
  LogCapture log;
  Object& root = Object::Create("Root");
  Object& child = Object::Create("Child", &root);
  Object::DontDestroyOnLoad(child);
  EXPECT_TRUE(log.Contains("not a root"));
  EXPECT_EQ(root.scene(), &SceneManager::DontDestroyScene());
  EXPECT_EQ(child.scene(), &SceneManager::DontDestroyScene());
  SceneManager::LoadScene(1);
  EXPECT_NE(Object::Find("Root/Child"), nullptr);
}

TEST_F(SceneTest, UnknownBuildIndexIsAnErrorAndChangesNothing) {
  LogCapture log;
  Object& keep = Object::Create("Keep");
  SceneManager::LoadScene(7);
  // An operation for an unknown index is still a usable handle, but it stays unfinished, so code
  // that waits on isDone() alone would wait forever.
  auto op = SceneManager::LoadSceneAsync(7);
  Frames(5);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(log.Contains("build index 7"));
  EXPECT_EQ(Object::Find("Keep"), &keep);
}

TEST_F(SceneTest, RemovedListenerIsNotCalled) {
  SceneManager::RemoveSceneLoaded(listener_);
  SceneManager::LoadScene(1);
  EXPECT_EQ(journal.Take().find("loaded"), std::string::npos);
}

}  // namespace
