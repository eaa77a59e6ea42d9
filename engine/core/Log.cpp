/*
 * Formats, masks and delivers log lines to standard error, an optional file and registered sinks.
 * One process-wide state behind a mutex holds the switches, the secrets and the sinks. Write
 * filters and masks a line under that lock, writes it to the streams, then calls the sinks after
 * releasing it. LogCapture is one such sink, collecting lines in a state of its own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool development = false;
  bool toStderr = true;
  std::ofstream file;
  int nextSink = 1;
  std::map<int, std::shared_ptr<Log::Sink>> sinks;
  std::set<std::string> secrets;  // lower case
};

LogState& State() {
  static LogState state;  // never destroyed before the last log line of a static destructor
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "[debug] ";
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "Warning: ";
    case LogLevel::Error:
      return "Error: ";
  }
  return "";
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Masked(std::string_view found) {
  // A longer text keeps its ends in their original case: "ABCDEFGHIJ" becomes "ABCD****GHIJ".
  if (found.size() <= 8) return "****";
  return fmt::format("{}****{}", found.substr(0, 4), found.substr(found.size() - 4));
}

// Every occurrence of every secret, in any letter case, masked. Called under the state's lock.
std::string ConcealIn(const std::set<std::string>& secrets, std::string line) {
  for (const std::string& secret : secrets) {
    // Lowering works byte by byte and keeps the length, so a position found in lower is valid in
    // line. It is redone for each secret because the previous one may have changed the line.
    const std::string lower = Lower(line);
    if (lower.find(secret) == std::string::npos) continue;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = lower.find(secret); at != std::string::npos; at = lower.find(secret, from)) {
      out.append(line, from, at - from);
      out += Masked(std::string_view(line).substr(at, secret.size()));
      // The search resumes after the whole match, so the mask just written is not scanned again
      // for this secret.
      from = at + secret.size();
    }
    out.append(line, from, std::string::npos);
    line = std::move(out);
  }
  return line;
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::string line;
  std::vector<std::shared_ptr<Sink>> sinks;
  {
    std::lock_guard lock(s.mutex);
    // Debug lines are dropped before any masking or formatting, and reach neither the streams nor
    // the sinks.
    if (level == LogLevel::Debug && !s.development) return;
    line = ConcealIn(s.secrets, std::string(text));
    // The prefix and newline are for the streams only; sinks get the masked line without them,
    // plus the level.
    std::string out = fmt::format("{}{}\n", Prefix(level), line);
    if (s.toStderr) {
      std::fwrite(out.data(), 1, out.size(), stderr);
      // Flushing each line hands it to the system at once, so it is not lost in a buffer if the
      // process dies later.
      std::fflush(stderr);
    }
    if (s.file.is_open()) {
      s.file << out;
      s.file.flush();
    }
    sinks.reserve(s.sinks.size());
    // Copying the shared pointers keeps a sink alive through its call even if RemoveSink runs
    // meanwhile; such a sink may still receive this line.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Outside the lock, so a sink may log or add sinks without deadlocking.
  for (auto& sink : sinks) (*sink)(level, line);
}

void Log::SetDevelopment(bool on) {
  std::lock_guard lock(State().mutex);
  State().development = on;
}

bool Log::DevelopmentEnabled() {
  std::lock_guard lock(State().mutex);
  return State().development;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so if the new path cannot be opened, no file is written at all.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.clear();
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

void Log::Conceal(std::string_view secret) {
  if (secret.empty()) return;
  std::lock_guard lock(State().mutex);
  // Stored in lower case because ConcealIn searches a lowered line. Lines already written stay as
  // they were.
  State().secrets.insert(Lower(secret));
}

std::string Log::Concealed(std::string_view text) {
  std::lock_guard lock(State().mutex);
  return ConcealIn(State().secrets, std::string(text));
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Ids only count up, so the id of a removed sink is not handed to another one.
  int id = s.nextSink++;
  s.sinks.emplace(id, std::make_shared<Sink>(std::move(sink)));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

// It has its own mutex because sinks run outside the log's lock, so several threads may deliver
// lines at once.
struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  // The sink holds the state by shared pointer: a line being delivered on another thread while
  // the capture ends still has somewhere to go.
  id_ = Log::AddSink([state = state_](LogLevel, const std::string& line) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back(line);
  });
}

// Stops new deliveries; the sink's copy of the pointer keeps the state alive for one in progress.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(state_->mutex);
  // Returns a copy made under the lock, so the caller can walk it while lines keep arriving.
  return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  for (auto& line : state_->lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace engine
