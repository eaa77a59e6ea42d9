#include "platform/java/JavaThread.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "platform/java/JavaException.h"

namespace platform::java {

JavaThread::JavaThread() = default;

JavaThread::~JavaThread() { Stop(); }

void JavaThread::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
      queue_.push_back(std::move(task));
      // Started by the first task: most runs post none, and pay nothing for the thread.
      if (!thread_.joinable()) {
        try {
          thread_ = std::thread([this] { Run(); });
        } catch (...) {  // no thread to run it: the task goes too, and the caller hears why
          queue_.pop_back();
          throw;
        }
        id_.store(thread_.get_id());
      }
      wake_.notify_one();
      return;
    }
  }
  engine::Log::Warning("Java thread: a task was posted after the bridge stopped; dropped");
}

void JavaThread::Drain() {
  if (IsCurrent()) throw std::logic_error("JavaThread::Drain on the Java thread would wait for itself");
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopped_; });
}

void JavaThread::Stop() {
  if (IsCurrent()) throw std::logic_error("JavaThread::Stop on the Java thread would join itself");
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    if (!thread_.joinable()) {  // never started: nothing to run, and no task may start it now
      stopped_ = true;
      idle_.notify_all();
      return;
    }
    wake_.notify_one();
  }
  thread_.join();
}

void JavaThread::Run() {
  std::unique_lock lock(mutex_);
  // Taken under the lock so that Run does not start before Post has set id_.
  for (;;) {
    wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    if (queue_.empty()) break;  // stopping, and nothing left
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop, so Drain never sees an empty queue while a task is still
    // to run.
    busy_ = true;
    // Unlocked while the task runs, so that it can post further tasks without deadlock.
    lock.unlock();
    try {
      task();
    } catch (const JavaException& e) {
      engine::Log::Error(fmt::format("Java thread: uncaught exception\n{}", e.StackTrace()));
    } catch (const std::exception& e) {
      engine::Log::Error(fmt::format("Java thread: uncaught exception: {}", e.what()));
    } catch (...) {
      engine::Log::Error("Java thread: uncaught exception of an unknown type");
    }
    task = nullptr;  // its captures go before the thread reads as idle
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  stopped_ = true;
  idle_.notify_all();
}

}  // namespace platform::java
