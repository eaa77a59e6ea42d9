/*
 * Turns each co_await in a routine into a RoutineWait record on its promise. The await_transform
 * overloads fill the record and return an Awaiter that suspends, except for an empty nested
 * routine, and the scheduler reads the record afterwards.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/Guarded.h"

namespace engine {

namespace detail {
namespace {

Engine::State* CurrentState() {
  Engine* e = Engine::TryCurrent();
  return e ? &e->state() : nullptr;
}

void BeginWait(RoutineWait& wait, RoutineWait::Kind kind) {
  // Clears the deadline, predicate and child handle left by the previous wait.
  wait = {};
  wait.kind = kind;
  Engine::State* s = CurrentState();
  wait.frame = s ? s->frameCount : 0;
}

double Seconds(float s) { return s > 0 ? s : 0; }  // negative and NaN: no wait beyond the next frame

}  // namespace

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitForSeconds w) {
  BeginWait(wait, RoutineWait::Kind::Seconds);
  Engine::State* s = CurrentState();
  // The deadline is absolute: 0.5 seconds awaited at game time 10 ends at 10.5.
  wait.until = (s ? s->time : 0) + Seconds(w.seconds);
  return {};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
  BeginWait(wait, RoutineWait::Kind::RealSeconds);
  Engine::State* s = CurrentState();
  wait.until = (s ? s->realtime : 0) + Seconds(w.seconds);
  return {};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(NextFrame) {
  BeginWait(wait, RoutineWait::Kind::NextFrame);
  return {};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(EndOfFrame) {
  BeginWait(wait, RoutineWait::Kind::EndOfFrame);
  return {};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitUntil w) {
  BeginWait(wait, RoutineWait::Kind::Until);
  wait.predicate = std::move(w.predicate);
  // Calling an empty std::function throws, so a missing predicate becomes one that holds at its
  // first check.
  if (!wait.predicate) wait.predicate = [] { return true; };
  return {};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(Routine&& nested) {
  // Release stops the temporary Routine from destroying the child's frame when the co_await
  // expression ends.
  Routine::Handle child = nested.Release();
  if (!child) return {nullptr, true};  // an empty routine has nothing to wait for
  BeginWait(wait, RoutineWait::Kind::Nested);
  wait.nested = child;
  // Passing this promise lets await_resume rethrow the child's exception in the waiting routine.
  return {this, false};
}

}  // namespace detail

}  // namespace engine
