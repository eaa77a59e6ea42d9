/*
 * Moves one tween along its timeline. Step (top level) and NestedGoto (inside a sequence) take off
 * the delay and pass a position to GotoElapsed, which starts the tween up if needed, walks over
 * the cycle ends it crosses and renders the new time. PropertyCore turns that time into an eased
 * share for Apply. Callbacks and renders can kill the tween, so killed is tested again after them
 * before more work is done.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guarded.h"

namespace engine::detail {

float EaseSpec::Evaluate(float t) const {
  if (curve) {
    // The curve's own time range is the tween's cycle.
    float end = curve->endTime();
    // Stretches t over the curve: with the last key at 2, a t of 0.5 is read at 1. A curve that
    // ends at 0 gets t unchanged.
    return curve->Evaluate(end > 0 ? t * end : t);
  }
  return EaseValue(ease, t);
}

void TweenCore::Fire(const std::function<void()>& callback) {
  if (!callback) return;
  auto call = callback;  // the callback may replace itself
  Guarded("tween callback", call);
}

bool TweenCore::IsActive() const {
  if (killed) return false;
  if (!nested) return true;
  auto p = parent.lock();
  return p && p->IsActive();
}

bool TweenCore::IsPlaying() const {
  if (!IsActive()) return false;
  if (!nested) return !paused;
  auto p = parent.lock();
  return p && p->IsPlaying();
}

int TweenCore::EffectiveLoops() const {
  if (CycleDuration() <= kTimeEpsilon) return 1;
  if (loops < 0) return nested ? 1 : -1;
  return std::max(loops, 1);
}

double TweenCore::TotalDuration() const {
  int n = EffectiveLoops();
  if (n < 0) return kInfinity;
  double cycle = CycleDuration();
  return cycle <= kTimeEpsilon ? 0 : cycle * n;
}

int TweenCore::LoopAt(double e) const {
  double cycle = CycleDuration();
  if (cycle <= kTimeEpsilon) return 0;
  // The epsilon puts a time just short of a cycle end into the next cycle. The cap below then
  // keeps the very end in the last cycle: at 3 s of 3 cycles of 1 s the loop is 2, not 3.
  double l = std::floor((e + kTimeEpsilon) / cycle);
  int n = EffectiveLoops();
  if (n > 0) l = std::min(l, static_cast<double>(n - 1));
  return static_cast<int>(std::max(l, 0.0));
}

void TweenCore::EnsureStarted() {
  if (startedUp) return;
  // Set before Startup and onStart, so that a jump or kill made from onStart does not start the
  // tween up again.
  startedUp = true;
  if (Dead()) {
    KillSilently();
    return;
  }
  Startup();
  Fire(onStart);
}

void TweenCore::GotoElapsed(double to) {
  EnsureStarted();
  if (killed) return;
  double cycle = CycleDuration();
  double total = TotalDuration();
  to = std::clamp(to, 0.0, total);
  // Snapping to the exact total lets the elapsed >= TotalDuration() test in Step succeed despite
  // rounding.
  if (total < kInfinity && to > total - kTimeEpsilon) to = total;
  int fromLoop = LoopAt(elapsed);
  int toLoop = LoopAt(to);
  // Each crossed cycle is rendered at its end before the next begins. Going from 0.9 to 3.2 with 1
  // s cycles and at least 4 loops finishes cycles 0, 1 and 2, then renders cycle 3 at 0.2.
  for (int l = fromLoop; l < toLoop; ++l) {
    Render(cycle, l);
    if (killed) return;
    Fire(onStepComplete);
    if (killed) return;
    CycleBegin(l + 1);
    if (killed) return;
  }
  // Moving back renders the start of each cycle being left and runs no onStepComplete.
  for (int l = fromLoop; l > toLoop; --l) {
    Render(0, l);
    if (killed) return;
  }
  elapsed = to;
  double local = cycle <= kTimeEpsilon ? 0 : std::clamp(to - toLoop * cycle, 0.0, cycle);
  Render(local, toLoop);
  if (killed) return;
  Fire(onUpdate);
}

void TweenCore::Step(double dt) {
  if (killed || paused) return;
  if (Dead()) {
    KillSilently();
    return;
  }
  if (!delayDone) {
    delayElapsed += dt;
    if (delayElapsed < delay - kTimeEpsilon) return;
    // Time beyond the delay counts for the first cycle: a delay of 0.5 with 0.6 counted leaves a
    // dt of 0.1.
    dt = std::max(0.0, delayElapsed - delay);
    delayDone = true;
  }
  GotoElapsed(elapsed + dt);
  if (killed) return;
  if (Dead()) {  // destroyed by its own callbacks: no OnComplete either
    KillSilently();
    return;
  }
  if (elapsed >= TotalDuration()) {
    finished = true;
    Fire(onComplete);
    if (!killed) MarkKilled(true);
  }
}

void TweenCore::NestedGoto(double local) {
  double e = local - delay;
  if (e < 0) {
    // Still in its delay on the parent's timeline (or moved back before it).
    RewindToStart();
    return;
  }
  double total = TotalDuration();
  GotoElapsed(std::min(e, total));
  if (killed) return;
  if (Dead()) {
    KillSilently();
    return;
  }
  if (e >= total - kTimeEpsilon) {
    // The parent may move past the end many times; completedPass keeps onComplete to one run until
    // the tween is moved back before its end.
    if (!completedPass) {
      completedPass = true;
      Fire(onComplete);
    }
  } else {
    completedPass = false;
  }
}

void TweenCore::RewindToStart() {
  completedPass = false;
  if (!startedUp || killed) return;
  if (Dead()) {
    KillSilently();
    return;
  }
  elapsed = 0;
  RenderStart();
}

void TweenCore::JumpToEnd() {
  double total = TotalDuration();
  if (total < kInfinity) {
    GotoElapsed(total);
    return;
  }
  // Endless: the end of the cycle it is in.
  EnsureStarted();
  if (killed) return;
  // elapsed stays as it was, so LoopAt still names the cycle that was finished here.
  Render(CycleDuration(), LoopAt(elapsed));
  if (killed) return;
  Fire(onUpdate);
}

void TweenCore::Kill(bool complete) {
  // A kill asked for by the callbacks of a kill in progress adds nothing to it.
  if (killed || killing) return;
  killing = true;
  if (complete && !finished) {
    delayDone = true;
    JumpToEnd();
    if (!killed && Dead()) KillSilently();
    if (!killed) {
      finished = true;
      Fire(onComplete);
    }
  }
  killing = false;
  MarkKilled(true);
}

void TweenCore::KillSilently() {
  if (killed) return;
  MarkKilled(false);
}

void TweenCore::MarkKilled(bool withCallbacks) {
  if (killed) return;
  // Set before the callbacks run, so a Kill made from onKill returns at once and onKill cannot run
  // twice.
  killed = true;
  KillNested(withCallbacks);
  if (withCallbacks) Fire(onKill);
}

void TweenCore::Restart() {
  if (killed || nested) return;
  // startedUp stays true, so the restarted tween keeps its captured start values and does not run
  // onStart again.
  RewindToStart();
  if (killed) return;
  elapsed = 0;
  delayElapsed = 0;
  delayDone = false;
  paused = false;
}

void PropertyCore::Render(double local, int loop) {
  if (Dead()) {
    KillSilently();
    return;
  }
  // A zero duration goes straight to the end value and avoids dividing by zero.
  float p = duration <= kTimeEpsilon ? 1.0f : static_cast<float>(local / duration);
  // Odd cycles run backwards, and the share is mirrored before easing: 0.25 into cycle 1 is
  // evaluated at 0.75.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
  int cycles = loopType == LoopType::Incremental ? loop : 0;
  Apply(ease.Evaluate(p), cycles);
}

void PropertyCore::RenderStart() {
  if (Dead()) {
    KillSilently();
    return;
  }
  Apply(ease.Evaluate(0), 0);
}

}  // namespace engine::detail
