/*
 * Gives each analytics test a clean, repeatable world and puts the process-wide settings back
 * afterwards. The constructor points the paths at temporary directories, freezes the clock and
 * resets Analytics. Tests then send events, step the engine with Run, and read the results from
 * the capture or from the event file.
 */
#pragma once
// A fresh analytics stand-in per test: its own data and resources directories, a fixed UTC clock
// and an engine to step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/storage/Paths.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/EventCapture.h"
#include "tests/engine/storage/TempDir.h"

namespace platform::analytics::test {

// 2026-01-02T03:04:05.678Z
inline constexpr std::int64_t kFixedUtcMs = 1767323045678;

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    engine::Paths::SetPersistentDataPath(data.path());
    engine::Paths::SetResourcesPath(resources.path());
    engine::DateTime::SetNowProvider([] { return kFixedUtcMs; });
    Analytics::Reset();
  }
  ~AnalyticsTest() override {
    // The destructor's body runs before the members are destroyed, so analytics and the paths let
    // go of the temporary directories while these still exist.
    Analytics::Reset();
    engine::DateTime::SetNowProvider(nullptr);
    engine::Paths::SetPersistentDataPath(engine::Paths::DefaultDataDir());
    engine::Paths::SetAssetRoot("assets");
  }

  static void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::vector<std::string> FileLines() const {
    std::vector<std::string> lines;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<nlohmann::json> FileRecords() const {
    std::vector<nlohmann::json> out;
    for (const auto& line : FileLines()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Steps 1/60 s frames until `seconds` of real time have passed.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: Run(1.2) takes 72 steps even if the product lands
    // just below 72.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step(1.0f / 60.0f);
  }

  engine::test::TempDir data;
  engine::test::TempDir resources;
  engine::Engine engine;
  EventCapture capture;
};

}  // namespace platform::analytics::test
