#pragma once
// The exception boundary. Every callback the engine runs for game code (lifecycle calls, delayed
// calls, routine steps, tween callbacks, UI handlers, event listeners) goes through Guarded, so a
// failing callback is logged with its text and the frame goes on.
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace engine {

// Logs "Exception in <where>: <what>" as an error line.
void ReportException(std::string_view where, std::exception_ptr error) noexcept;

// The type's readable name ("game::WordManager").
std::string TypeName(const std::type_info& type);

// Runs call(); returns false when it threw (the exception has been logged).
template <class F>
bool Guarded(std::string_view where, F&& call) noexcept {
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    ReportException(where, std::current_exception());
    return false;
  }
}

}  // namespace engine
