/*
 * Forwards to one process-wide CallbackQueue.
 */
#include "services/ads/ThreadedCallback.h"

#include <utility>

#include "services/ads/CallbackQueue.h"

namespace services {

// Built on the first call; C++ makes that initialisation thread-safe, so any thread's AddCallback
// may be the one that creates it.
CallbackQueue& ThreadedCallback::Queue() {
  static CallbackQueue queue("ThreadedCallback");
  return queue;
}

void ThreadedCallback::AddCallback(Callback callback) { Queue().Add(std::move(callback)); }
void ThreadedCallback::ImplementRewardCallBack() { Queue().Drain(); }
std::size_t ThreadedCallback::PendingCount() { return Queue().PendingCount(); }
void ThreadedCallback::Clear() { Queue().Clear(); }

}  // namespace services
