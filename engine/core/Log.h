#pragma once
// The engine log: standard error and, once a file is set, game.log in the data directory.
// Development lines appear only when the development switch is on. Thread-safe.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  // Development-only lines (the game's debug texts); dropped unless development is on.
  static void Debug(std::string_view text);
  static void Info(std::string_view text);  // "Log" in a 2D engine's terms
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Debugf(fmt::format_string<A...> f, A&&... a) {
    if (DevelopmentEnabled()) Debug(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
  }

  static void SetDevelopment(bool on);
  static bool DevelopmentEnabled();
  // Appends every line to this file as well (empty path: stop). Returns false if it cannot be opened.
  static bool SetFile(const std::string& path);
  static void SetStderr(bool on);

  // A secret read from outside that a message may quote back (an advertising id): from now on
  // every line shows each occurrence of it, in any letter case, as its first and last four
  // characters around "****" (a secret of eight characters or fewer as "****"). On the standard
  // error, the file and the sinks alike. Kept for the process; an empty text is ignored.
  static void Conceal(std::string_view secret);
  // The text as a line shows it (tests, and writers of other files that must show it alike).
  static std::string Concealed(std::string_view text);

  // Tests: every line that passes the development filter goes to the sink too.
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> Lines() const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  struct State;
  std::shared_ptr<State> state_;
  int id_;
};

}  // namespace engine
