#pragma once
// MainThreadQueue: hands work to the main thread. Any thread adds a callback; the main thread
// drains the queue at a point of its frame it chooses (a component's Update, a frame system).
//
// The lock is held only to add one callback or to take the due ones, never while a callback
// runs, so a callback may queue another (it runs at the next drain). Each callback runs at most
// once: one that throws is logged and the drain goes on with the ones after it. A drain started
// from inside a running callback does nothing, so the list being walked is never touched.
#include <climits>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Callback = std::function<void()>;

  explicit MainThreadQueue(std::string name) : name_(std::move(name)) {}
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Any thread: runs at the next drain. An empty callback is dropped.
  void Add(Callback callback);
  // Main thread: runs at the first drain of a later frame than this one, even when that drain
  // comes later in this same frame.
  void AddForLaterFrame(Callback callback);
  // Main thread. Runs every due callback queued before the call, in arrival order; the ones held
  // for a later frame keep their place.
  void Drain();
  // Callbacks waiting for a drain.
  std::size_t PendingCount() const;
  // Drops everything waiting.
  void Clear();

 private:
  struct Entry {
    int firstFrame;  // the first frame whose drain may run it
    Callback callback;
  };

  void Push(int firstFrame, Callback callback);

  const std::string name_;
  mutable std::mutex lock_;
  std::vector<Entry> waiting_;
  std::vector<Entry> running_;  // main thread only; empty between drains
  bool draining_ = false;       // main thread only
};

}  // namespace engine
