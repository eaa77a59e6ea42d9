/*
 * Runs routines and delayed calls, one pass per phase call. A routine entry holds a stack of
 * coroutine frames with the innermost awaited routine at the back; RunRoutinePhase judges that
 * frame's wait and AdvanceRoutine resumes it until it suspends or ends. Endings go through
 * FinishRoutine, which keeps the owner's routineCount_ in step. Both phases stop at the entry
 * count taken on arrival, so callbacks can add entries that wait for a later pass.
 */
#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/Guarded.h"

namespace engine {

using Kind = detail::RoutineWait::Kind;
using L = Lifecycle;

void Scheduler::FinishRoutine(RoutineEntry* e) {
  // The done flag makes a second call harmless; otherwise the owner's count would drop twice.
  if (e->done) return;
  e->done = true;
  --e->owner->routineCount_;
  // Take the frames out first: destroying them runs local destructors, which may call back in.
  std::vector<Routine::Handle> stack;
  stack.swap(e->stack);
  if (!stack.empty()) {
    auto& top = stack.back().promise().wait;
    // A nested handle still in the wait was awaited but not yet pushed on the stack, so the loop
    // below would miss it. This happens when a stop was requested during the run that awaited it.
    if (top.kind == Kind::Nested && top.nested) {
      auto child = top.nested;
      top.nested = {};
      child.destroy();
    }
  }
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

void Scheduler::AdvanceRoutine(RoutineEntry* e) {
  while (!e->done) {
    Routine::Handle h = e->stack.back();
    auto& promise = h.promise();
    // Cleared so that a wait seen after resuming was set by this run.
    promise.wait = {};
    e->running = true;
    h.resume();  // the promise keeps what the body throws
    e->running = false;
    if (e->stopRequested) {
      FinishRoutine(e);
      return;
    }
    if (promise.finished) {
      // Copied out first, because the promise dies with its frame.
      std::exception_ptr error = promise.error;
      e->stack.pop_back();
      h.destroy();
      if (e->stack.empty()) {
        if (error) Lifecycle::ReportComponentException(e->owner, "routine", error);
        FinishRoutine(e);
        return;
      }
      // Back to the routine that awaited this one; a failure resurfaces at its co_await.
      e->stack.back().promise().childError = error;
      continue;
    }
    if (promise.wait.kind == Kind::Nested) {
      auto child = Routine::Handle::from_address(promise.wait.nested.address());
      promise.wait.nested = {};
      child.promise().parent = h;
      e->stack.push_back(child);  // runs at once up to its first suspension
      continue;
    }
    return;
  }
}

void Scheduler::StopRoutineEntry(RoutineEntry* e) {
  if (e->done) return;
  if (e->running)
    e->stopRequested = true;  // its frame is executing; destroyed when it suspends
  else
    FinishRoutine(e);
}

void Scheduler::StopRoutinesOf(Component* c) {
  if (c->routineCount_ == 0) return;
  auto& list = S().routines;
  for (size_t i = 0; i < list.size() && c->routineCount_ > 0; ++i) {
    RoutineEntry* e = list[i].get();
    if (!e->done && e->owner == c) StopRoutineEntry(e);
  }
}

void Scheduler::RunRoutinePhase(bool endOfFrame) {
  Engine::State& s = S();
  // Routines started during this phase are past n: they wait at least for the next one.
  const size_t n = s.routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = s.routines[i].get();
    if (e->done || e->running || e->stack.empty()) continue;
    auto& wait = e->stack.back().promise().wait;
    // A wait stamped with frame 7 is due from frame 8 on, so even a zero-second wait lasts until
    // another frame.
    bool later = s.frameCount > wait.frame;
    bool due = false;
    if (endOfFrame) {
      due = wait.kind == Kind::EndOfFrame;
    } else {
      switch (wait.kind) {
        case Kind::Seconds:
          due = later && s.time >= wait.until;
          break;
        case Kind::RealSeconds:
          due = later && s.realtime >= wait.until;
          break;
        case Kind::None:
        case Kind::NextFrame:
          due = later;
          break;
        case Kind::Until:
          if (later) {
            try {
              due = wait.predicate();
            } catch (...) {
              Lifecycle::ReportComponentException(e->owner, "routine condition", std::current_exception());
              FinishRoutine(e);
              continue;
            }
          }
          break;
        case Kind::EndOfFrame:
        case Kind::Nested:
          break;
      }
    }
    if (due && !e->done) AdvanceRoutine(e);
  }
}

void Scheduler::DropInvokesOf(Component* c) {
  if (c->invokeCount_ == 0) return;
  // Entries are only marked, as RunInvokePhase may be walking the deque; it erases them after its
  // loop.
  for (auto& e : S().invokes)
    if (!e.dead && e.owner == c) e.dead = true;
  c->invokeCount_ = 0;
}

void Scheduler::RunInvokePhase() {
  Engine::State& s = S();
  if (s.invokes.empty()) return;
  const size_t n = s.invokes.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeEntry& e = s.invokes[i];  // a deque: stays in place while calls schedule more
    if (e.dead || s.frameCount <= e.frame || s.time < e.due) continue;
    Component* c = e.owner;
    if (e.period < 0) {
      // Retired and uncounted before the call, so dropping the component's invokes from inside it
      // cannot count this entry twice.
      e.dead = true;
      --c->invokeCount_;
      std::function<void()> call = std::move(e.call);
      Lifecycle::Call(c, "Invoke", call);
    } else {
      // Steps from the due time, not from now, to avoid drift: due 1.0 with period 0.5, run at
      // 1.2, is next due at 1.5. The frame stamp allows one call per frame when running late.
      e.due += e.period;
      e.frame = s.frameCount;
      Lifecycle::Call(c, "InvokeRepeating", e.call);
    }
  }
  std::erase_if(s.invokes, [](const InvokeEntry& e) { return e.dead; });
}

}  // namespace engine
