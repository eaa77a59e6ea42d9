/*
 * Puts process-wide ad-service state back to a known point around each test. The fixture sets the
 * paths to its own directories and then resets the services, before a derived fixture's
 * constructor or the test body runs; its destructor resets them again. A test writes its files
 * first, creates components, and moves time on through Frame or Frames, which step the fixture's
 * engine.
 */
#pragma once
// A clean slate per test: own data and resources directories, preferences in memory, the
// facade's statics at their class defaults, no held settings, empty queues and a fresh engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/BaseAdsManager.h"
#include "services/ads/TavuAdsBase.h"
#include "services/ads/ThreadedCallback.h"
#include "services/ads/ThreadedCallbackManager.h"
#include "tests/engine/storage/TempDir.h"

namespace services::test {

// Leaves the paths and the engine alone, so a test can call it midway and still use the resource
// files it has written.
inline void ResetServices() {
  engine::Prefs::Close();
  platform::analytics::Analytics::Reset();
  BaseAdsManager::ResetClassDefaults();
  Tavu::TavuAdsBase::SetSetting(nullptr);
  ThreadedCallback::Clear();
  ThreadedCallbackManager::Clear();
}

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    engine::Paths::SetPersistentDataPath(data.path());
    engine::Paths::SetResourcesPath(resources.path());
    ResetServices();
  }
  ~AdsTest() override {
    ResetServices();
    engine::Paths::SetPersistentDataPath(engine::Paths::DefaultDataDir());
    engine::Paths::SetAssetRoot("assets");
  }

  // The name may hold subdirectories, which are created first. The temporary stream closes at the
  // end of its statement, so a later read finds the whole text.
  void WriteResource(const std::string& name, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(resources.path()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  // Members are destroyed in reverse order, after the destructor's body: the engine goes first,
  // while both directories still exist.
  engine::test::TempDir data;
  engine::test::TempDir resources;
  engine::Engine engine;
};

}  // namespace services::test
