#pragma once
// A switchable front to the development log. The one logger is made on first use, once, whatever
// thread asks first, and lives to the end of the process.
#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

class LoggerW {
 public:
  static LoggerW& INSTANCE();

  // Writes the message (anything fmt can print) to the development log while the logger is open.
  template <class T>
  void DebugLog(const T& message) {
    if (!open) return;
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
      Write(std::string_view(message));
    else
      Write(fmt::format("{}", message));
  }
  void OpenLogger() { open = true; }
  void CloseLogger() { open = false; }

  template <class T>
  static void Log(const T& message) {
    INSTANCE().DebugLog(message);
  }
  static void Open() { INSTANCE().OpenLogger(); }
  static void Close() { INSTANCE().CloseLogger(); }

  bool open = true;

 private:
  LoggerW() = default;
  static void Write(std::string_view message);

  inline static std::atomic<LoggerW*> _instance{nullptr};
  inline static std::mutex obj;  // guards the creation
};

}  // namespace game
