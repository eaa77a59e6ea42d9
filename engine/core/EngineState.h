#pragma once
// Internal to engine/core: the running engine's state and the lifecycle machinery the facades share.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace engine {

struct InvokeEntry {
  Component* owner = nullptr;
  void (Component::*key)() = nullptr;
  std::function<void()> call;
  double due = 0;     // game time
  float period = -1;  // < 0: once
  int frame = 0;      // scheduled in this frame; runs in a later one
  bool dead = false;
};

struct RoutineEntry {
  unsigned long long id = 0;
  Component* owner = nullptr;
  std::vector<Routine::Handle> stack;  // the started routine at the bottom, nested ones above
  bool running = false;                // inside resume(): its frame cannot be destroyed yet
  bool stopRequested = false;
  bool done = false;
};

struct DeferredDestroy {
  Ref<Object> object;
  Ref<Component> component;
  double due = 0;  // game time; -1: the end of the current frame
};

struct SystemEntry {
  int id = 0;
  FramePhase phase = FramePhase::Input;
  std::function<void()> call;
  bool dead = false;
};

struct SceneEntry {
  std::string name;
  SceneManager::Builder builder;
};

struct Engine::State {
  // Time.
  int frameCount = 0;
  double time = 0, unscaledTime = 0, realtime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;
  float timeScale = 1;
  int targetFrameRate = -1;
  const Clock* clock = nullptr;  // the clock of the previous Step(Clock&)
  double lastClockReading = 0;

  bool stepping = false;
  bool tearingDown = false;
  bool quitRequested = false;

  // Components in creation order; destroyed ones leave a null until the end of the frame.
  unsigned long long nextOrder = 1;
  std::vector<Component*> all, updaters, lateUpdaters;
  bool holes = false;
  std::vector<Component*> pendingStart, startBatch;

  std::deque<InvokeEntry> invokes;  // a deque keeps entries in place while calls add more
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  unsigned long long nextRoutineId = 1;

  std::vector<DeferredDestroy> destroys;

  // Destroyed objects and scenes wait here until the frame ends, so code still running on their
  // behalf (a routine that destroyed its own object) never touches freed memory.
  std::vector<std::unique_ptr<Object>> deadObjects;
  std::vector<std::unique_ptr<Scene>> deadScenes;
  std::vector<Object*> objectsWithDeadComponents;

  int buildDepth = 0;
  std::vector<Ref<Object>> built;

  std::map<int, SceneEntry> sceneRegistry;
  std::unique_ptr<Scene> activeScene, keptScene;
  std::deque<std::shared_ptr<AsyncOperation>> loads;
  std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoaded;
  int nextListener = 1;

  // Services: by id for look-ups, and in creation order for their destruction.
  std::vector<void*> serviceSlots;
  std::vector<std::pair<std::size_t, std::shared_ptr<void>>> services;

  std::deque<SystemEntry> systems;  // a deque: a running system stays put while it adds more
  int nextSystem = 1;
};

// The lifecycle: registration, activation, destruction and the frame phases that run them.
// Shared by Object, Component, Scene and Engine.
struct Lifecycle {
  static Engine::State& S() { return Engine::Current().state(); }

  // Calls one lifecycle method inside the exception boundary.
  template <class F>
  static void Call(Component* c, const char* method, F&& f) noexcept {
    try {
      std::forward<F>(f)();
    } catch (...) {
      ReportComponentException(c, method, std::current_exception());
    }
  }
  static void ReportComponentException(Component* c, const char* method, std::exception_ptr e) noexcept;

  static void Register(Component* c);
  static void Unregister(Component* c);
  static void QueueStart(Component* c);

  // Awake (first time) and OnEnable, if the component's object is active.
  static void ActivateComponent(Component* c);
  static void DeactivateComponent(Component* c);
  // Sets cached active flags below o after its own or its parent's change; runs the calls.
  static void ApplyActiveChange(Object* o, bool nowActive);
  static void ActivateTree(Object* root);
  static void EndBuildScope();

  static void DestroyObjectNow(Object* o);
  static void DestroyComponentNow(Component* c);
  static void ScheduleDestroy(Object* o, Component* c, float delay);

  // Owning list of o: its parent's children or its scene's roots.
  static std::vector<std::unique_ptr<Object>>& Siblings(Object* o);
  static std::unique_ptr<Object> Detach(Object* o);
  static void SetSceneRecursive(Object* o, Scene* scene);
  static std::vector<int> HierarchyKey(Object* o);

  // Frame phases.
  static void RunSystems(FramePhase phase);
  static void RunStartPhase();
  static void RunUpdatePhase(bool late);
  static void RunDestroyPhase();
  static void RunScenePhase();
  static void ActivateScene(int buildIndex);
  static void FlushDead();
};

// The scheduler: delayed calls and routines, their frame phases and their end with their owner.
struct Scheduler {
  static Engine::State& S() { return Engine::Current().state(); }

  static void AdvanceRoutine(RoutineEntry* e);
  static void StopRoutineEntry(RoutineEntry* e);
  static void FinishRoutine(RoutineEntry* e);  // destroys its frames; e must not be running
  static void StopRoutinesOf(Component* c);
  static void DropInvokesOf(Component* c);
  static void RunRoutinePhase(bool endOfFrame);
  static void RunInvokePhase();
};

}  // namespace engine
