#pragma once
// A test whose clock stands where the test sets it (UTC, local time equal to UTC), with fresh
// preferences before and after.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/storage/Prefs.h"

namespace game {

class FixedClockTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kTenOClock = 1'798'365'600'000;  // 2026-12-27 10:00 UTC

  FixedClockTest() {
    engine::Prefs::Close();
    engine::DateTime::SetLocalOffsetMinutes(0);
    SetClock(kTenOClock);
  }
  ~FixedClockTest() override {
    engine::DateTime::SetNowProvider(nullptr);
    engine::DateTime::ClearLocalOffset();
    engine::Prefs::Close();
  }
  void SetClock(std::int64_t ms) {
    now_ = ms;
    engine::DateTime::SetNowProvider([this] { return now_; });
  }

  std::int64_t now_ = 0;
};

}  // namespace game
