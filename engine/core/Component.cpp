/*
 * Turns a component's enable switch, delayed calls and routines into entries of the current
 * engine's state. The entries live in lists shared by all components and carry their owner, while
 * the component keeps only counters of its live ones, so those counters must move in step with the
 * lists. A component without an object, or one being destroyed, gets no new entries.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineState.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

using L = Lifecycle;

Transform& Component::transform() const { return object_->transform(); }

RectTransform* Component::rectTransform() const { return object_->rectTransform(); }

const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, so the setting is kept even when no lifecycle call can follow.
  if (!object_ || destroying_ || !Alive() || object_->destroyed()) return;
  if (!on) {
    L::DeactivateComponent(this);
    return;
  }
  if (!object_->activeInHierarchy()) return;
  Engine::State& s = L::S();
  // Inside a build scope the object is only queued, so OnEnable does not run from here.
  if (s.buildDepth > 0)
    s.built.emplace_back(object_);
  else
    L::ActivateComponent(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && Alive() && !destroying_ && object_->activeInHierarchy();
}

void Component::ScheduleInvoke(InvokeKey key, std::function<void()> call, float delay, float period) {
  if (!object_ || !Alive() || destroying_) return;
  Engine::State& s = L::S();
  if (!(delay > 0)) delay = 0;  // negative and NaN delays mean "next frame"
  // A NaN period becomes 0, which still repeats: only a negative period means once.
  if (std::isnan(period)) period = 0;
  InvokeEntry e;
  e.owner = this;
  e.key = key;
  e.call = std::move(call);
  e.due = s.time + delay;
  e.period = period;
  // With delay 0 the call is due at the current game time, so this stamp is what holds it back to
  // a later frame.
  e.frame = s.frameCount;
  s.invokes.push_back(std::move(e));
  ++invokeCount_;
}

void Component::CancelInvokeKey(InvokeKey key) {
  if (invokeCount_ == 0) return;
  for (auto& e : L::S().invokes)
    if (!e.dead && e.owner == this && e.key == key) {
      // The call itself stays until the invoke phase compacts: it may be the one running now.
      e.dead = true;
      --invokeCount_;
    }
}

bool Component::IsInvokingKey(InvokeKey key) const {
  if (invokeCount_ == 0) return false;
  for (auto& e : L::S().invokes)
    if (!e.dead && e.owner == this && e.key == key) return true;
  return false;
}

void Component::CancelInvoke() { Scheduler::DropInvokesOf(this); }

bool Component::IsInvoking() const { return invokeCount_ > 0; }

RoutineHandle Component::StartRoutine(Routine routine) {
  // The coroutine frame is owned here from now on: each path must destroy it or hand it to an
  // entry.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Engine::State& s = L::S();
  if (!object_ || !Alive() || destroying_ || object_->destroyed() || !object_->activeInHierarchy() ||
      s.tearingDown) {
    Log::Warningf("Routine not started: {} on {} is inactive or destroyed", TypeName(typeid(*this)),
                  object_ ? object_->name() : std::string("no object"));
    h.destroy();
    return {};
  }
  auto owned = std::make_unique<RoutineEntry>();
  RoutineEntry* e = owned.get();
  e->id = s.nextRoutineId++;
  e->owner = this;
  e->stack.push_back(h);
  s.routines.push_back(std::move(owned));
  ++routineCount_;
  // Taken before the first advance, which runs the routine's code at once and may already finish
  // it.
  RoutineHandle handle{e->id};
  Scheduler::AdvanceRoutine(e);
  return handle;
}

void Component::StopRoutine(RoutineHandle handle) {
  if (!handle || routineCount_ == 0) return;
  auto& list = L::S().routines;
  // Ids grow with every start and the list keeps start order, so it is sorted by id.
  auto it = std::lower_bound(list.begin(), list.end(), handle.id,
                             [](auto& e, unsigned long long id) { return e->id < id; });
  if (it == list.end() || (*it)->id != handle.id) return;
  RoutineEntry* e = it->get();
  // A handle to another component's routine is ignored.
  if (e->owner == this && !e->done) Scheduler::StopRoutineEntry(e);
}

void Component::StopAllRoutines() { Scheduler::StopRoutinesOf(this); }

}  // namespace engine
