/*
 * Callbacks gather in waiting_ under the lock; a drain moves the due ones to running_ and calls
 * them from there after unlocking.
 */
#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void MainThreadQueue::Push(int firstFrame, Callback callback) {
  if (!callback) return;
  std::lock_guard lock(lock_);
  waiting_.push_back({firstFrame, std::move(callback)});
}

// INT_MIN is never above the frame count, so the entry is due at whichever drain comes next.
void MainThreadQueue::Add(Callback callback) { Push(INT_MIN, std::move(callback)); }

void MainThreadQueue::AddForLaterFrame(Callback callback) {
  Push(Time::frameCount() + 1, std::move(callback));
}

void MainThreadQueue::Drain() {
  if (draining_) return;  // a callback asked for a drain: the list it came from is still being walked
  const int frame = Time::frameCount();
  {
    std::lock_guard lock(lock_);
    if (waiting_.empty()) return;
    // Stable, so both groups keep arrival order: in frame 7, first frames {INT_MIN, 8, 7} become
    // {INT_MIN, 7} to run and {8} to keep.
    auto held = std::stable_partition(waiting_.begin(), waiting_.end(),
                                      [frame](const Entry& e) { return e.firstFrame <= frame; });
    running_.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(held));
    waiting_.erase(waiting_.begin(), held);
  }
  draining_ = true;
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Callback callback = std::move(running_[i].callback);
    if (!Guarded(name_ + " callback", callback))
      Log::Errorf("{}: a callback failed; the {} after it still run.", name_, running_.size() - i - 1);
  }
  running_.clear();
  draining_ = false;
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(lock_);
  return waiting_.size();
}

// Callbacks already moved to running_ are out of reach: a Clear from inside a callback doesn't
// stop the rest of that drain.
void MainThreadQueue::Clear() {
  std::lock_guard lock(lock_);
  waiting_.clear();
}

}  // namespace engine
