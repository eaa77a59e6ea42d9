/*
 * Registers scene builders by build index, replaces the active scene and works off the queue of
 * pending loads. Outside a frame LoadScene goes straight to ActivateScene; inside one it queues an
 * immediate operation. LoadSceneAsync adds its operation to the same queue, and RunScenePhase
 * drains immediate operations before it advances the asynchronous one at the front. Both routes
 * end in ActivateScene, which destroys the old roots, runs the builder and then calls the
 * scene-loaded listeners.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

using L = Lifecycle;

std::vector<Object*> Scene::GetRootGameObjects() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (auto& root : roots_)
    if (!root->destroyed()) out.push_back(root.get());
  return out;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  L::S().sceneRegistry[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
  Engine::State& s = L::S();
  if (!s.sceneRegistry.count(buildIndex)) {
    Log::Errorf("LoadScene: no scene has build index {}", buildIndex);
    return;
  }
  if (!s.stepping) {
    L::ActivateScene(buildIndex);
    return;
  }
  // Inside a frame the caller may belong to the scene being replaced: swap at the frame's end.
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  op->immediate_ = true;
  op->progress_ = 0.9f;
  s.loads.push_back(std::move(op));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  Engine::State& s = L::S();
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  if (!s.sceneRegistry.count(buildIndex)) {
    Log::Errorf("LoadSceneAsync: no scene has build index {}; the operation never completes", buildIndex);
    return op;
  }
  s.loads.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::PendingLoad(int buildIndex) {
  // An operation leaves the queue before its scene is activated, so a builder or listener asking
  // for its own scene gets null here.
  for (const auto& op : L::S().loads)
    if (op->buildIndex_ == buildIndex && !op->immediate_ && !op->done_) return op;
  return nullptr;
}

Scene& SceneManager::GetActiveScene() { return *L::S().activeScene; }

Scene& SceneManager::DontDestroyScene() { return *L::S().keptScene; }

int SceneManager::AddSceneLoaded(std::function<void(Scene&)> listener) {
  Engine::State& s = L::S();
  int id = s.nextListener++;
  s.sceneLoaded.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(L::S().sceneLoaded, [id](auto& entry) { return entry.first == id; });
}

void Lifecycle::ActivateScene(int buildIndex) {
  Engine::State& s = S();
  auto it = s.sceneRegistry.find(buildIndex);
  if (it == s.sceneRegistry.end()) return;
  SceneEntry entry = it->second;  // a copy: the builder may register scenes

  Scene* old = s.activeScene.get();
  // Roots are destroyed from a snapshot because roots_ may change meanwhile; roots that appear
  // during a pass are taken by the next one, up to 64 passes.
  for (int pass = 0; pass < 64 && !old->roots_.empty(); ++pass) {
    std::vector<Object*> roots;
    for (auto& root : old->roots_) roots.push_back(root.get());
    for (Object* root : roots) DestroyObjectNow(root);
  }
  old->loaded_ = false;
  s.deadScenes.push_back(std::move(s.activeScene));

  s.activeScene = std::make_unique<Scene>(buildIndex, entry.name);
  s.activeScene->loaded_ = true;
  Scene& scene = *s.activeScene;
  {
    BuildScope scope;  // Awake/OnEnable object by object in hierarchy order once the builder is done
    if (entry.builder) Guarded("scene builder " + entry.name, [&] { entry.builder(scene); });
  }
  // The copy lets listeners add or remove entries during the loop: an added one first fires on the
  // next load, a removed one still gets its turn this time.
  auto listeners = s.sceneLoaded;
  for (auto& entry : listeners)
    if (entry.second) Guarded("scene-loaded listener", [&] { entry.second(scene); });
}

void Lifecycle::RunScenePhase() {
  Engine::State& s = S();
  if (s.loads.empty()) return;
  // Plain loads first, in the order asked for.
  for (int guard = 0; guard < 16; ++guard) {
    auto it = std::find_if(s.loads.begin(), s.loads.end(), [](auto& op) { return op->immediate_; });
    if (it == s.loads.end()) break;
    auto op = *it;
    // Erased before activation, since a builder that queues another load could invalidate the
    // iterator; the loop picks up an immediate one itself, within its 16 rounds.
    s.loads.erase(it);
    ActivateScene(op->buildIndex_);
    op->progress_ = 1;
    op->done_ = true;
  }
  if (s.loads.empty()) return;
  // One asynchronous load at a time: it climbs to 0.9, then waits for its activation to be allowed.
  auto op = s.loads.front();
  if (op->progress_ < 0.9f) {
    // Only the front advances: 0, 0.45, 0.9 over two calls, then activation on the third. While
    // its activation is held back, the asynchronous loads behind it wait too.
    op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
  } else if (op->allowSceneActivation) {
    s.loads.pop_front();
    ActivateScene(op->buildIndex_);
    op->progress_ = 1;
    op->done_ = true;
  }
}

}  // namespace engine
