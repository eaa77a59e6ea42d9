// The daily special's hour across starts of the game, on a fixed clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "game/economy/TagIDs.h"
#include "game/shop/Timer.h"
#include "tests/game/FixedClockTest.h"

namespace game {
namespace {

constexpr std::int64_t kMinute = 60'000;

class DailyOffer : public FixedClockTest {
 protected:
  // One start of the game: a Timer is created, and its first tick comes a second later.
  std::string StartAndTick() {
    engine::Engine engine;
    engine::Object::Create("Timer").AddComponent<Timer>();
    for (int i = 0; i < 70; ++i) engine.Step(1.0f / 60);
    return engine::Object::FindObjectOfType<Timer>()->timeRemaining;
  }
};

TEST_F(DailyOffer, TheHourCountsFromTheDaysFirstStart) {
  struct Case {
    const char* what;
    std::int64_t later;  // from the first start to the second
    const char* shown;   // at the second start's first tick
    int taken;           // "HaveWatchVorluAD" after the second start, when it was 1 before
  } cases[] = {
      {"five minutes later", 5 * kMinute, "55m00s", 1},
      {"70 minutes later", 70 * kMinute, "00m00s", 1},
      {"clock set back an hour", -60 * kMinute, "60m00s", 1},
      {"the next day", 24 * 60 * kMinute, "60m00s", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Prefs::Close();
    SetClock(kTenOClock);
    EXPECT_EQ(StartAndTick(), "60m00s");
    EXPECT_EQ(engine::Prefs::GetString(TagIDs::LastPlayDate), "2026年12月27日");
    engine::Prefs::SetInt(TagIDs::HaveWatchVorluAD, 1);
    SetClock(kTenOClock + c.later);
    EXPECT_EQ(StartAndTick(), std::string(c.shown));
    EXPECT_EQ(engine::Prefs::GetInt(TagIDs::HaveWatchVorluAD), c.taken);
  }
}

// The stored day is the local date with the month and the day as they are, no leading zeros.
TEST_F(DailyOffer, TheStoredDayIsTheLocalDateWithoutLeadingZeros) {
  constexpr std::int64_t kDay = 24 * 60 * kMinute;
  struct Case {
    std::int64_t at;
    int offsetMinutes;
    const char* stored;
  } cases[] = {
      {kTenOClock + 7 * kDay, 0, "2027年1月3日"},
      {kTenOClock + 8 * kDay + 14 * 60 * kMinute, 0, "2027年1月5日"},  // 00:00 the next day
      {kTenOClock + 13 * 60 * kMinute + 30 * kMinute, 60, "2026年12月28日"},  // 23:30 UTC is past midnight
      {kTenOClock + 5 * kDay, -660, "2026年12月31日"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Prefs::Close();
    engine::DateTime::SetLocalOffsetMinutes(c.offsetMinutes);
    SetClock(c.at);
    StartAndTick();
    EXPECT_EQ(engine::Prefs::GetString(TagIDs::LastPlayDate), c.stored);
  }
}

// Summer time starting between two starts of one day moves the wall clock, not the hour.
TEST_F(DailyOffer, AChangeOfTheZonesOffsetLeavesTheHourWhereItWas) {
  engine::DateTime::SetLocalOffsetMinutes(60);
  EXPECT_EQ(StartAndTick(), "60m00s");
  engine::DateTime::SetLocalOffsetMinutes(120);
  SetClock(kTenOClock + 5 * kMinute);
  EXPECT_EQ(StartAndTick(), "55m00s");
  engine::DateTime::SetLocalOffsetMinutes(0);
  SetClock(kTenOClock + 20 * kMinute);
  EXPECT_EQ(StartAndTick(), "40m00s");
}

TEST_F(DailyOffer, AnUnreadableStartCountsAsANewDay) {
  for (const char* stored : {"", "27/12/2026 10:00:00", "2026-02-30T10:00:00.000Z"}) {
    SCOPED_TRACE(stored);
    engine::Prefs::Close();
    engine::Prefs::SetString(TagIDs::LastPlayDate, "2026年12月27日");
    engine::Prefs::SetString(TagIDs::StartPlayTime, stored);
    engine::Prefs::SetInt(TagIDs::HaveWatchVorluAD, 1);
    EXPECT_EQ(StartAndTick(), "60m00s");
    EXPECT_EQ(engine::Prefs::GetInt(TagIDs::HaveWatchVorluAD), 0);
    EXPECT_EQ(engine::Prefs::GetString(TagIDs::StartPlayTime), "2026-12-27T10:00:00.000Z");
  }
}

}  // namespace
}  // namespace game
