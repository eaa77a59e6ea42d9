#pragma once
// A callback slot that one thread sets and another reads. The pending reward callback is set by
// the game on the main thread and read by a provider from the ad bridge's thread.
#include <functional>
#include <mutex>
#include <utility>

namespace services {

class SharedCallback {
 public:
  using Callback = std::function<void()>;

  void Set(Callback callback) {
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
  }
  // A copy, so the caller can run or queue it without holding the lock.
  Callback Get() const {
    std::lock_guard lock(mutex_);
    return callback_;
  }
  explicit operator bool() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(callback_);
  }

 private:
  mutable std::mutex mutex_;
  Callback callback_;
};

}  // namespace services
