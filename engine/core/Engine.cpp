/*
 * Runs the world's frame loop and decides which engine is current, since the lifecycle and
 * scheduler code finds its state only through the current one. A step turns a time difference into
 * scaled and unscaled clocks, then runs the phases in a fixed order and frees dead objects last.
 * Construction makes an engine current; destruction empties its scenes, then drops its callbacks,
 * and takes its services down at the end.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/EngineState.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

using L = Lifecycle;

namespace {

// Live engines, newest last; the current one is usually the newest.
std::vector<Engine*>& Engines() {
  static std::vector<Engine*> engines;
  return engines;
}
Engine* g_current = nullptr;

constexpr float kMaxFrameDelta = 1.0f / 3.0f;

// Makes an engine current for the length of a call (stepping an engine that is not the newest).
class CurrentScope {
 public:
  // Scopes nest: each one restores the engine it found, also when an exception leaves the call.
  explicit CurrentScope(Engine* e) : saved_(g_current) { g_current = e; }
  ~CurrentScope() { g_current = saved_; }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  Engine* saved_;
};

// Negative, NaN and infinite differences count as no time, so the clocks never run backwards.
double Sanitize(double dt) { return std::isfinite(dt) && dt > 0 ? dt : 0; }

}  // namespace

Engine::Engine() : state_(std::make_unique<State>()) {
  state_->activeScene = std::make_unique<Scene>(-1, "");
  state_->activeScene->loaded_ = true;
  state_->keptScene = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
  state_->keptScene->loaded_ = true;
  previous_ = g_current;
  Engines().push_back(this);
  g_current = this;
}

Engine::~Engine() {
  {
    // The teardown code works on the current engine, which need not be this one.
    CurrentScope scope(this);
    State& s = *state_;
    // From here on StartRoutine refuses new routines and StepFrame returns at once.
    s.tearingDown = true;
    // OnDisable/OnDestroy may create objects; go until both scenes are empty.
    for (int pass = 0; pass < 64; ++pass) {
      bool any = false;
      // Emptying one scene may add objects to the other, so a pass that found anything is followed
      // by another, up to 64.
      for (Scene* scene : {s.activeScene.get(), s.keptScene.get()}) {
        while (!scene->roots_.empty()) {
          any = true;
          L::DestroyObjectNow(scene->roots_.front().get());
        }
      }
      if (!any) break;
    }
    // Whatever the routine frames and callbacks captured is released while the services still
    // exist.
    for (auto& e : s.routines)
      if (!e->done) Scheduler::FinishRoutine(e.get());
    s.invokes.clear();
    s.destroys.clear();
    s.loads.clear();
    s.sceneLoaded.clear();
    s.systems.clear();
    L::FlushDead();
    // Services last, newest first; one made meanwhile is destroyed in turn.
    while (!s.services.empty()) {
      auto [id, service] = std::move(s.services.back());
      s.services.pop_back();
      // The entry and its slot are cleared before the service dies, so a look-up from its
      // destructor finds null and not a half-destroyed object.
      s.serviceSlots[id] = nullptr;
      service.reset();
    }
  }
  auto& engines = Engines();
  std::erase(engines, this);
  // The newest engine left takes over, or none.
  if (g_current == this) g_current = engines.empty() ? nullptr : engines.back();
}

// Ids are shared by all engines in the process, so one engine's slot table can have null gaps for
// services it never made.
std::size_t Engine::NewServiceId() {
  static std::size_t next = 0;
  return next++;
}

void* Engine::ServiceSlot(std::size_t id) const {
  const auto& slots = state_->serviceSlots;
  return id < slots.size() ? slots[id] : nullptr;
}

void Engine::AddService(std::size_t id, std::shared_ptr<void> service) {
  State& s = *state_;
  if (s.serviceSlots.size() <= id) s.serviceSlots.resize(id + 1, nullptr);
  s.serviceSlots[id] = service.get();
  // A service made inside another's constructor arrives here first. It is therefore older in the
  // list and outlives the one that made it.
  s.services.emplace_back(id, std::move(service));
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running (create an engine::Engine first)");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::Step(float dt) {
  // This overload has no cap: a dt of 2 moves the game 2 s at time scale 1.
  double d = Sanitize(dt);
  StepFrame(d, static_cast<float>(d));
}

void Engine::SyncClock(Clock& clock) {
  state_->clock = &clock;
  state_->lastClockReading = clock.Now();
}

void Engine::Step(Clock& clock) {
  State& s = *state_;
  double now = clock.Now();
  // Readings of two different clocks cannot be compared, so a new clock starts with 0. With the
  // same clock, readings of 10 and then 12 give 2 s of real time, but the game gets only 1/3 s.
  double real = s.clock == &clock ? Sanitize(now - s.lastClockReading) : 0;
  s.clock = &clock;
  s.lastClockReading = now;
  StepFrame(real, std::min(static_cast<float>(real), kMaxFrameDelta));
}

void Engine::StepFrame(double realDt, float dt) {
  State& s = *state_;
  // A nested step would run the phases over lists that the outer frame is still walking.
  if (s.stepping || s.tearingDown) {
    Log::Error("Engine::Step called inside a frame; ignored");
    return;
  }
  CurrentScope scope(this);
  s.stepping = true;
  // Clears the flag on every way out; if it stayed set, all later steps would be refused.
  struct Done {
    State& s;
    ~Done() { s.stepping = false; }
  } done{s};

  ++s.frameCount;
  s.unscaledDeltaTime = dt;
  // With dt 0.1 and time scale 0.5, game time moves 0.05 and unscaled time 0.1. At scale 0 game
  // time stands still while the phases still run.
  s.deltaTime = dt * s.timeScale;
  s.time += s.deltaTime;
  s.unscaledTime += dt;
  s.realtime += realDt;

  L::RunSystems(FramePhase::Input);   // 1
  L::RunStartPhase();                 // 2
  L::RunUpdatePhase(false);           // 3
  Scheduler::RunInvokePhase();                // 4
  Scheduler::RunRoutinePhase(false);          // 5
  L::RunSystems(FramePhase::Tweens);  // 6
  L::RunUpdatePhase(true);            // 7
  L::RunSystems(FramePhase::Layout);  // 8
  L::RunSystems(FramePhase::Render);  // 9
  Scheduler::RunRoutinePhase(true);           // 10
  L::RunDestroyPhase();               // 11
  L::RunScenePhase();                 // scene loads take effect between frames
  L::FlushDead();
}

int Engine::AddSystem(FramePhase phase, std::function<void()> system) {
  State& s = *state_;
  SystemEntry e;
  e.id = s.nextSystem++;
  e.phase = phase;
  e.call = std::move(system);
  s.systems.push_back(std::move(e));
  return s.systems.back().id;
}

void Engine::RemoveSystem(int id) {
  for (auto& e : state_->systems)
    if (e.id == id) e.dead = true;  // freed between frames: it may be the one running
}

void Engine::SendToAwoken(const char* method, const std::function<void(Component&)>& send) {
  CurrentScope scope(this);
  const size_t n = state_->all.size();  // components made meanwhile wait for the next event
  for (size_t i = 0; i < n; ++i) {
    // Read by index each time, as a callback may add components and move the vector's storage;
    // destroyed ones leave a null.
    Component* c = state_->all[i];
    if (c && c->Alive() && !c->destroying_ && c->awoken_) L::Call(c, method, [&send, c] { send(*c); });
  }
}

void Engine::SendApplicationPause(bool paused) {
  SendToAwoken("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  SendToAwoken("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  // Set before the event goes out, so components see the quit state during their own call.
  state_->quitRequested = true;
  SendToAwoken("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void Engine::VisitComponents(bool activeOnly, const std::function<bool(Component&)>& visit) const {
  const auto& all = state_->all;
  // The size is read again each round, so components made during the visit are visited too, unlike
  // in SendToAwoken.
  for (size_t i = 0; i < all.size(); ++i) {
    Component* c = all[i];
    if (!c || !c->Alive() || c->destroying_ || (activeOnly && !c->gameObject().activeInHierarchy())) continue;
    if (!visit(*c)) return;
  }
}

namespace detail {
// Throws std::logic_error through Current when there is no engine.
void VisitLiveComponents(bool activeOnly, const std::function<bool(Component&)>& visit) {
  Engine::Current().VisitComponents(activeOnly, visit);
}
}  // namespace detail

}  // namespace engine
