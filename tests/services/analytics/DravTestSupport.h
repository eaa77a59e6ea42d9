#pragma once
// Shared by the tracker and SDK-message tests: an engine stepped by hand, a bridge with the
// publisher's classes, a fresh data directory and every log line with its level (from any
// thread).
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "platform/java/Bridge.h"
#include "platform/publisher/PublisherClasses.h"
#include "tests/engine/storage/TempDir.h"

namespace servicestest {

class LogLines {
 public:
  LogLines()
      : id_(engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
          std::lock_guard lock(mutex_);
          lines_.emplace_back(level, line);
        })) {}
  ~LogLines() { engine::Log::RemoveSink(id_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::pair<engine::LogLevel, std::string>> All() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // The lines of that level, in order.
  std::vector<std::string> Of(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (auto& [l, line] : All())
      if (l == level) out.push_back(line);
    return out;
  }
  int Count(std::string_view fragment) const {
    int n = 0;
    for (auto& [l, line] : All()) n += line.find(fragment) != std::string::npos;
    return n;
  }
  bool Has(std::string_view fragment) const { return Count(fragment) > 0; }
  // Whether a line of that level is exactly `text`.
  bool HasLine(engine::LogLevel level, std::string_view text) const {
    auto lines = Of(level);
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
  int id_;
};

class ServiceTest : public ::testing::Test {
 protected:
  static constexpr const char* kPackage = "com.example.wordwheel";

  ServiceTest()
      : savedDataDir(engine::Paths::persistentDataPath()),
        savedIdentifier(engine::Application::identifier()),
        savedDevelopment(engine::Log::DevelopmentEnabled()) {
    engine::Paths::SetPersistentDataPath(dir.path());
    engine::Application::SetIdentifier(kPackage);
    engine::Log::SetDevelopment(true);
    platform::publisher::PublisherClasses::Register(bridge.registry());
  }
  ~ServiceTest() override {
    engine::Log::SetDevelopment(savedDevelopment);
    engine::Application::SetIdentifier(savedIdentifier);
    engine::Paths::SetPersistentDataPath(savedDataDir);
  }

  // The Java side then runs what the frame asked of it: its callbacks arrive after the same
  // frames however busy the machine is.
  void Frame(float dt = 1.0f / 60.0f) {
    engine.Step(dt);
    bridge.Drain();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames of 0.1 s until `seconds` of game time have passed.
  void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) Frame(0.1f);
  }

  std::string savedDataDir;
  std::string savedIdentifier;
  bool savedDevelopment;
  engine::test::TempDir dir;
  platform::java::Bridge bridge{platform::java::Recording::On};
  engine::Engine engine;
  LogLines log;
};

}  // namespace servicestest
