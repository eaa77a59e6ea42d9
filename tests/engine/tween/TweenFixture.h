#pragma once
// A fresh engine per test and frame stepping with exact binary-fraction steps, so values can be
// pinned at chosen times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

class TweenFixture : public ::testing::Test {
 protected:
  void Frames(int count, float dt = 0.125f) {
    for (int i = 0; i < count; ++i) engine_.Step(dt);
  }
  void Frame(float dt = 0.125f) { engine_.Step(dt); }

  Engine engine_;
  std::vector<std::string> events_;
};

}  // namespace engine
