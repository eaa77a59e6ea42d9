#pragma once
// The Java side's own thread: a queue of tasks run one at a time, in order. The emulated
// classes deliver their callbacks on it, never on the main thread. The thread starts with the
// first task posted.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::java {

class JavaThread {
 public:
  JavaThread();
  ~JavaThread();  // Stop()
  JavaThread(const JavaThread&) = delete;
  JavaThread& operator=(const JavaThread&) = delete;

  // Queues a task. A task that throws is logged as an uncaught exception; the thread goes on.
  // After Stop() tasks are dropped with a warning.
  void Post(std::function<void()> task);
  // Waits until the queue is empty and no task runs, tasks queued by tasks included. Raises
  // std::logic_error on the thread itself (it would wait for itself). A task that queues itself
  // again for ever keeps this waiting.
  void Drain();
  // Runs what is queued (as Drain), then ends and joins the thread. Idempotent.
  void Stop();

  bool IsCurrent() const { return std::this_thread::get_id() == id_.load(); }
  // No thread's id until the first task is posted.
  std::thread::id Id() const { return id_.load(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  bool stopped_ = false;
  std::atomic<std::thread::id> id_{};
  std::thread thread_;
};

}  // namespace platform::java
