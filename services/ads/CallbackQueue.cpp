#include "services/ads/CallbackQueue.h"

#include <utility>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace services {

void CallbackQueue::Add(Callback callback) {
  if (!callback) return;
  std::lock_guard lock(lockObject);
  callbackQueue.push_back(std::move(callback));
}

void CallbackQueue::Drain() {
  if (draining_) return;  // a callback asked for a drain: the list it came from is still being walked
  {
    std::lock_guard lock(lockObject);
    if (callbackQueue.empty()) return;
    // executedCallbacks is empty between drains, so a swap moves the whole pending list.
    executedCallbacks.swap(callbackQueue);
  }
  draining_ = true;
  // By index with the count read at each step; every entry runs once, a throwing one included.
  for (std::size_t i = 0; i < executedCallbacks.size(); ++i) {
    Callback callback = std::move(executedCallbacks[i]);
    if (!engine::Guarded(name_ + " callback", callback))
      engine::Log::Errorf("{}: a reward callback failed; the {} after it still run.", name_,
                          executedCallbacks.size() - i - 1);
  }
  executedCallbacks.clear();
  draining_ = false;
}

std::size_t CallbackQueue::PendingCount() const {
  std::lock_guard lock(lockObject);
  return callbackQueue.size();
}

void CallbackQueue::Clear() {
  std::lock_guard lock(lockObject);
  callbackQueue.clear();
}

}  // namespace services
