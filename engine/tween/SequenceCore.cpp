/*
 * Builds a timeline of tweens and callbacks, then plays it by moving to a position. The building
 * calls add to items_ while keeping duration_ and lastAt_ current, and Startup sorts the items by
 * time. Render turns a cycle's local time into an eased position, and MoveTo brings the items
 * there, forwards or backwards. Rewind and CycleBegin reset the items between cycles. Callbacks
 * and setters can kill the sequence midway, so the loops that run them check `killed` before each
 * item.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// A nested tween whose getter or setter throws stops; its sequence goes on.
template <class F>
void GuardedChild(TweenCore& child, F&& f) {
  if (!Guarded("tween", std::forward<F>(f))) child.KillSilently();
}

}  // namespace

bool SequenceCore::CanBuild() const {
  if (killed) return false;
  // A sequence still waiting out its delay counts as started.
  if (startedUp || delayElapsed > 0) {
    Log::Warning("A sequence cannot change once it has started");
    return false;
  }
  // The parent read this sequence's length when adding it, so a later change would not reach the
  // parent's duration_. Refusing also keeps two sequences from containing each other.
  if (nested) {
    Log::Warning("A sequence cannot change once it is inside another sequence");
    return false;
  }
  return true;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
  if (!tween || tween->killed) return false;
  if (tween.get() == this) {
    Log::Warning("A sequence cannot contain itself");
    return false;
  }
  if (tween->nested) {
    Log::Warning("A tween can be in one sequence only");
    return false;
  }
  if (tween->startedUp || tween->delayElapsed > 0) {
    Log::Warning("A tween that has started cannot join a sequence");
    return false;
  }
  return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  if (!CanBuild() || !Accepts(tween)) return false;
  at = std::max(at, 0.0);
  if (tween->loops < 0) Log::Warning("An endless tween inside a sequence plays one cycle");
  // Set before NestedLength() is read below, because the length wanted is the one the tween has
  // when nested.
  tween->nested = true;
  // Weak, because items_ already owns the child; a shared pointer back would keep both alive.
  tween->parent = weak_from_this();
  items_.push_back({at, tween, nullptr, false});
  lastAt_ = at;
  // Overlap does not add up: with a duration of 2, a tween of length 3 placed at 1 makes it 4, and
  // one of length 0.5 leaves it at 2.
  duration_ = std::max(duration_, at + tween->NestedLength());
  return true;
}

void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) { Insert(at, tween); }

void SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
  if (!CanBuild() || !Accepts(tween)) return;
  tween->nested = true;  // its length as a nested tween
  double length = tween->NestedLength();
  // Cleared again because Insert refuses a tween already marked as nested.
  tween->nested = false;
  Shift(length);
  Insert(0, tween);
}

void SequenceCore::Shift(double by) {
  for (auto& item : items_) item.at += by;
  duration_ += by;
  lastAt_ += by;
}

void SequenceCore::AppendInterval(double interval) {
  if (!CanBuild()) return;
  // Join after an interval starts with the interval, Append after it: with a duration of 2 and an
  // interval of 1, Join places at 2 and Append at 3.
  lastAt_ = duration_;
  duration_ += std::max(interval, 0.0);
}

void SequenceCore::PrependInterval(double interval) {
  if (!CanBuild()) return;
  Shift(std::max(interval, 0.0));
  lastAt_ = 0;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  if (!CanBuild() || !callback) return;
  at = std::max(at, 0.0);
  items_.push_back({at, nullptr, std::move(callback), false});
  lastAt_ = at;
  duration_ = std::max(duration_, at);
}

void SequenceCore::ForEachNested(const std::function<void(TweenCore&)>& visit) {
  for (auto& item : items_) {
    if (!item.tween) continue;
    visit(*item.tween);
    if (item.tween->IsSequence()) static_cast<SequenceCore&>(*item.tween).ForEachNested(visit);
  }
}

void SequenceCore::Startup() {
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

bool SequenceCore::ChildUsable(TweenCore& child) {
  if (child.killed) return false;
  if (child.Dead()) {
    child.KillSilently();
    return false;
  }
  return true;
}

void SequenceCore::Render(double local, int loop) {
  if (Dead()) {
    KillSilently();
    return;
  }
  // An empty timeline counts as fully played, so items at time 0 still run and nothing is divided
  // by zero.
  double p = duration_ <= kTimeEpsilon ? 1.0 : local / duration_;
  // Odd Yoyo cycles are mirrored: with a duration of 4, local time 1 gives p = 0.75 and position
  // 3.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
  // Linear progress stays in double; the ease functions would round it to float.
  bool linear = !ease.curve && ease.ease == Ease::Linear;
  double eased = linear ? p : static_cast<double>(ease.Evaluate(static_cast<float>(p)));
  MoveTo(eased * duration_);
}

void SequenceCore::MoveTo(double to) {
  // An overshooting ease can also turn the timeline back within a cycle. Callbacks already passed
  // keep `fired`, so they do not run again on the way forward.
  if (to >= position_ - kTimeEpsilon) {
    // Forward: items in time order; each tween reached moves, each callback passed runs once.
    for (auto& item : items_) {
      if (killed) return;
      if (item.callback) {
        if (!item.fired && item.at <= to + kTimeEpsilon) {
          // Set before the call, so a step made from inside the callback cannot run it twice.
          item.fired = true;
          Fire(item.callback);
          if (Dead()) KillSilently();  // the callback destroyed the sequence's target
        }
        continue;
      }
      TweenCore& child = *item.tween;
      if (!ChildUsable(child)) continue;
      double local = to - item.at;
      if (local < -kTimeEpsilon) continue;
      // A tween that has finished its pass is left alone, so it does not overwrite a later tween
      // of the same property.
      if (child.completedPass && local >= child.NestedLength() - kTimeEpsilon) continue;
      GuardedChild(child, [&] { child.NestedGoto(std::max(local, 0.0)); });
    }
  } else {
    // Backward (yoyo): tweens only, latest first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (killed) return;
      if (!it->tween) continue;
      TweenCore& child = *it->tween;
      if (!child.startedUp || !ChildUsable(child)) continue;
      GuardedChild(child, [&] { child.NestedGoto(to - it->at); });
    }
  }
  position_ = to;
}

void SequenceCore::Rewind() {
  // Reverse order restores the first start value: after "1 to 1.1, then 1.1 to 1", the second
  // tween goes back to 1.1 and then the first to 1.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (killed) return;
    it->fired = false;
    if (!it->tween) continue;
    TweenCore& child = *it->tween;
    if (!ChildUsable(child)) continue;
    GuardedChild(child, [&] { child.RewindToStart(); });
  }
  position_ = 0;
}

void SequenceCore::RenderStart() {
  if (Dead()) {
    KillSilently();
    return;
  }
  Rewind();
}

void SequenceCore::CycleBegin(int loop) {
  if (loopType != LoopType::Yoyo) {
    Rewind();
    return;
  }
  if (loop % 2 == 1) return;  // turning back at the end: nothing to reset
  // An even Yoyo cycle begins with the timeline already back at its start, so clearing the flags
  // is enough and no values are rewritten.
  for (auto& item : items_) {
    item.fired = false;
    if (item.tween) item.tween->completedPass = false;
  }
}

void SequenceCore::KillNested(bool withCallbacks) {
  for (auto& item : items_)
    if (item.tween && !item.tween->killed) item.tween->MarkKilled(withCallbacks);
}

}  // namespace engine::detail
