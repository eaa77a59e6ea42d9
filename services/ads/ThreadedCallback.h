#pragma once
// ThreadedCallback: the mediation provider's reward hand-over. A reward learnt on any thread is
// queued here and runs on the main thread at the advertisement facade's next per-frame drain.
#include <cstddef>
#include <functional>

#include "engine/core/MainThreadQueue.h"

namespace services {

class ThreadedCallback {
 public:
  using Callback = std::function<void()>;

  ThreadedCallback() = delete;

  // Any thread.
  static void AddCallback(Callback callback);
  // Main thread, once per frame (the facade's per-frame step).
  static void ImplementRewardCallBack();

  static std::size_t PendingCount();
  static void Clear();  // tests

 private:
  static engine::MainThreadQueue& Queue();
};

}  // namespace services
