#pragma once
// Engine: the running world (time, objects, scenes, scheduling) and its frame loop.
// One is current at a time; tests make their own. The frame runs in this order:
//   1 input poll, 2 Start phase, 3 Update, 4 delayed calls due, 5 routines due, 6 tweens,
//   7 LateUpdate, 8 UI layout, 9 render, 10 end-of-frame routines, 11 deferred destroys.
// Objects and components are visited in creation order.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// The phases other engine modules plug into.
enum class FramePhase { Input, Tweens, Layout, Render };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // One frame; dt is the real time since the last frame (the game's dt is dt * timeScale).
  void Step(float dt);
  // Steps with the clock: dt is the clock's time since the previous call (0 on the first call with
  // this clock). The game's dt is capped at 1/3 s so a stall does not jump the game ahead;
  // realtimeSinceStartup still advances by the full difference.
  void Step(Clock& clock);
  // The next Step(clock) measures from the clock's reading now.
  void SyncClock(Clock& clock);

  // Module hooks. Returned ids remove them; systems are called in the order added.
  int AddSystem(FramePhase phase, std::function<void()> system);
  void RemoveSystem(int id);

  // Application events, delivered to every live component that has run Awake (inactive ones too).
  // SendApplicationQuit also makes Application::isQuitting() true.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Per-engine services (the UI, the tweens, input, sound voices, the camera lists...): one T per
  // engine, made on first use as T(Engine&) when T has that constructor, else as T(). They live
  // until the engine goes and are destroyed after its objects, newest first, so a service may use
  // the ones it made in its constructor until its end. FindService never makes one.
  //   auto& ui = engine.Service<UiSystem>();
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  // Every live component of type T in creation order (inactive ones too unless activeOnly).
  template <class T>
  std::vector<T*> ComponentsOfType(bool activeOnly) const;
  // Live components in creation order until visit returns false.
  void VisitComponents(bool activeOnly, const std::function<bool(Component&)>& visit) const;

  // Everything below is engine-internal state, reached by the static facades.
  struct State;
  State& state() { return *state_; }

 private:
  static std::size_t NewServiceId();
  template <class T>
  static std::size_t ServiceIdOf() {
    static const std::size_t id = NewServiceId();
    return id;
  }
  void* ServiceSlot(std::size_t id) const;
  void AddService(std::size_t id, std::shared_ptr<void> service);

  // The application event to every live component that has run Awake, in creation order.
  void SendToAwoken(const char* method, const std::function<void(Component&)>& send);
  void StepFrame(double realDt, float dt);
  std::unique_ptr<State> state_;
  Engine* previous_ = nullptr;
};

template <class T>
T* Engine::FindService() const {
  return static_cast<T*>(ServiceSlot(ServiceIdOf<T>()));
}

template <class T>
T& Engine::Service() {
  if (T* found = FindService<T>()) return *found;
  std::shared_ptr<T> made;
  if constexpr (std::is_constructible_v<T, Engine&>)
    made = std::make_shared<T>(*this);
  else
    made = std::make_shared<T>();
  T& service = *made;
  AddService(ServiceIdOf<T>(), std::move(made));
  return service;
}

template <class T>
std::vector<T*> Engine::ComponentsOfType(bool activeOnly) const {
  std::vector<T*> out;
  VisitComponents(activeOnly, [&out](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace engine
