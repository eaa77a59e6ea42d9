#pragma once
// Resumable routines on C++20 coroutines. A component method returns Routine and suspends with
//   co_await WaitForSeconds(0.5f);   // game time (stops while the time scale is 0)
//   co_await WaitForSecondsRealtime(1);
//   co_await NextFrame();            // resumes in the next frame's routine phase
//   co_await EndOfFrame();           // resumes after this frame's render
//   co_await WaitUntil([&] { return ready; });  // checked every frame in the routine phase
//   co_await OtherRoutine();         // runs a nested routine to its end
// Component::StartRoutine runs it at once up to its first suspension.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Constructors rather than plain aggregates, so WaitForSeconds(0.5f) builds on every compiler.
struct WaitForSeconds {
  float seconds;
  constexpr WaitForSeconds(float s) : seconds(s) {}  // NOLINT: implicit, as an aggregate would be
};
struct WaitForSecondsRealtime {
  float seconds;
  constexpr WaitForSecondsRealtime(float s) : seconds(s) {}  // NOLINT
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
  WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}  // NOLINT
};

class Routine;

namespace detail {
// What a suspended routine waits for; the scheduler reads it after every resumption.
struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Nested } kind = Kind::None;
  double until = 0;                 // the time at which a timed wait ends
  int frame = 0;                    // the frame in which the wait began
  std::function<bool()> predicate;  // Until
  std::coroutine_handle<> nested;   // Nested: the child routine, driven by the scheduler
};

struct RoutinePromise {
  RoutineWait wait;
  std::exception_ptr error;
  std::exception_ptr childError;   // a nested routine's exception, rethrown at its co_await
  std::coroutine_handle<> parent;  // set while this routine runs nested inside another
  bool finished = false;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept {
    finished = true;
    return {};
  }
  void return_void() {}
  void unhandled_exception() {
    error = std::current_exception();
    finished = true;
  }

  struct Awaiter {
    RoutinePromise* self = nullptr;  // set for a nested routine, whose failure resurfaces here
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const {
      if (self && self->childError) std::rethrow_exception(std::exchange(self->childError, nullptr));
    }
  };
  Awaiter await_transform(WaitForSeconds w);
  Awaiter await_transform(WaitForSecondsRealtime w);
  Awaiter await_transform(NextFrame);
  Awaiter await_transform(EndOfFrame);
  Awaiter await_transform(WaitUntil w);
  Awaiter await_transform(Routine&& nested);
};
}  // namespace detail

// Owns its coroutine frame until handed to StartRoutine.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

inline Routine detail::RoutinePromise::get_return_object() {
  return Routine(Routine::Handle::from_promise(*this));
}

// Identifies a started routine; stopping a finished or unknown one does nothing.
struct RoutineHandle {
  unsigned long long id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
