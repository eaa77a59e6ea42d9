#pragma once
// Shared by the publisher class tests: a bridge with the publisher's classes, a fresh data
// directory, captured log lines, and the JSON lines a class wrote.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "platform/java/Bridge.h"
#include "platform/publisher/PublisherClasses.h"
#include "tests/engine/storage/TempDir.h"

namespace publishertest {

class PublisherTest : public ::testing::Test {
 protected:
  PublisherTest() : savedDataDir(engine::Paths::persistentDataPath()) {
    engine::Paths::SetPersistentDataPath(dir.path());
    platform::publisher::PublisherClasses::Register(bridge.registry());
  }
  ~PublisherTest() override { engine::Paths::SetPersistentDataPath(savedDataDir); }

  // Every line of a data-directory file, parsed, in file order.
  std::vector<nlohmann::ordered_json> Lines(const std::string& file) const {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(dir / file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
  void WriteFile(const std::string& file, const std::string& text) const {
    std::ofstream(dir / file) << text;
  }

  std::string savedDataDir;
  engine::test::TempDir dir;
  platform::java::Bridge bridge;
  engine::LogCapture log;
};

}  // namespace publishertest
