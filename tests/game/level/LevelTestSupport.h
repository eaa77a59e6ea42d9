#pragma once
// Shared by the level, word and theme tests: a fresh engine, in-memory preferences and the
// resources folder pointed at a fixture (or the packaged assets) for the test's lifetime.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"

namespace gametest {

inline std::string FixtureDir(const std::string& name) { return std::string(WW_FIXTURE_DIR) + "/" + name; }
inline std::string AssetResources() { return std::string(WW_ASSET_DIR) + "/Resources"; }

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(const std::string& resources) : saved_(engine::Paths::resourcesPath()) {
    engine::Prefs::Close();
    engine::Paths::SetResourcesPath(resources);
  }
  ~GameTest() override {
    engine::Paths::SetResourcesPath(saved_);
    engine::Prefs::Close();
  }

  template <class T>
  T& Add(const std::string& name) {
    return engine::Object::Create(name).AddComponent<T>();
  }

  engine::Engine engine;

 private:
  std::string saved_;
};

}  // namespace gametest
