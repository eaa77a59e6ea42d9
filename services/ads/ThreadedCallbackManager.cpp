/*
 * Collects callbacks from other threads in one static queue that the registered component empties
 * in Update.
 */
#include "services/ads/ThreadedCallbackManager.h"

#include <utility>

#include "engine/core/Object.h"

namespace services {

engine::MainThreadQueue& ThreadedCallbackManager::Queue() {
  static engine::MainThreadQueue queue("ThreadedCallbackManager");
  return queue;
}

void ThreadedCallbackManager::AddCallback(Callback callback) { Queue().Add(std::move(callback)); }
std::size_t ThreadedCallbackManager::PendingCount() { return Queue().PendingCount(); }
void ThreadedCallbackManager::Clear() { Queue().Clear(); }

void ThreadedCallbackManager::Awake() {
  if (!instance) {
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
  } else if (instance.Get() != this) {
    engine::Object::Destroy(&gameObject());
  }
}

void ThreadedCallbackManager::Update() {
  // The check keeps a duplicate from draining the queue, should it still be updated.
  if (instance.Get() == this) Queue().Drain();
}

void ThreadedCallbackManager::OnDestroy() {
  // A duplicate's destruction must not unregister the serving component; once that one goes, the
  // next Awake can register.
  if (instance.Get() == this) instance.Reset();
}

}  // namespace services
