#pragma once
// A hand-over queue of callbacks: any thread appends, the main thread drains.
//
// The lock is held only to append one callback or to take the pending list, never while a
// callback runs, so a callback may queue another (it runs at the next drain). Each callback runs
// at most once: one that throws is logged and the drain goes on with the ones after it. A drain
// started from inside a running callback does nothing, so the list being walked is never touched.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace services {

class CallbackQueue {
 public:
  using Callback = std::function<void()>;

  explicit CallbackQueue(std::string name) : name_(std::move(name)) {}
  CallbackQueue(const CallbackQueue&) = delete;
  CallbackQueue& operator=(const CallbackQueue&) = delete;

  // Any thread. An empty callback is dropped.
  void Add(Callback callback);
  // Main thread. Runs every callback queued before the call, in arrival order.
  void Drain();
  // Callbacks waiting for the next drain.
  std::size_t PendingCount() const;
  // Drops everything waiting (tests).
  void Clear();

 private:
  const std::string name_;
  mutable std::mutex lockObject;
  std::vector<Callback> callbackQueue;
  std::vector<Callback> executedCallbacks;  // main thread only; empty between drains
  bool draining_ = false;                   // main thread only
};

}  // namespace services
