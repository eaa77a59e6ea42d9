/*
 * Passes rewards from other threads to the main thread through one shared queue, which the
 * per-frame call drains.
 */
#include "services/ads/ThreadedCallback.h"

#include <utility>

namespace services {

engine::MainThreadQueue& ThreadedCallback::Queue() {
  // Built on first use, which C++ makes thread-safe.
  static engine::MainThreadQueue queue("ThreadedCallback");
  return queue;
}

void ThreadedCallback::AddCallback(Callback callback) { Queue().Add(std::move(callback)); }
void ThreadedCallback::ImplementRewardCallBack() { Queue().Drain(); }
std::size_t ThreadedCallback::PendingCount() { return Queue().PendingCount(); }
void ThreadedCallback::Clear() { Queue().Clear(); }

}  // namespace services
