// The timed gifts' count and countdown across starts of the game, on a fixed clock.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/gift/TimingGiftManager.h"
#include "game/tools/StoredInt.h"
#include "tests/game/FixedClockTest.h"

namespace game {
namespace {

// The test clock counts in milliseconds, so 120 * kSecond is two minutes.
constexpr std::int64_t kSecond = 1000;

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own.
class TimedGiftStore : public FixedClockTest {};

// One run of the game saves `gifts` with `left` seconds to go; the next starts `closedMs` later.
TEST_F(TimedGiftStore, TheCountdownResumesWithTheTimeSpentClosedWithin0To600) {
  // The expected value is the seconds left minus the seconds closed, held within 0 to 600: 300 -
  // 120 gives 180, 300 - 400 stops at 0, a clock set back 10 s gives 310, and one set back an hour
  // stops at 600. The zone offset must not change the result, and without a gift the stored
  // seconds do not count.
  struct Case {
    const char* what;
    int gifts;
    float left;
    std::int64_t closedMs;
    int offsetAtRestart;  // the local zone's offset at the next start, in minutes
    float resumed;
  } cases[] = {
      {"closed for 120 s", 2, 300, 120 * kSecond, 0, 180},
      {"closed for 400 s: ready at once", 2, 300, 400 * kSecond, 0, 0},
      {"70 minutes later", 1, 599, 70 * 60 * kSecond, 0, 0},
      {"the next day", 1, 600, 24 * 3600 * kSecond, 0, 0},
      {"clock set back an hour: at most a full countdown", 1, 300, -3600 * kSecond, 0, 600},
      {"clock set back 10 s", 1, 300, -10 * kSecond, 0, 310},
      {"time zone moved two hours east", 1, 300, 120 * kSecond, 120, 180},
      {"summer time ended (an hour west)", 1, 300, 120 * kSecond, -60, 180},
      {"no gift: a full countdown", 0, 100, 120 * kSecond, 0, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs to start with nothing stored: the last row expects 0 gifts right after a row
    // that saved 1.
    engine::Prefs::Close();
    engine::DateTime::SetLocalOffsetMinutes(0);
    SetClock(kTenOClock);
    {
      // This run ends with the block, while the preferences stay open, so the next run has to
      // rebuild its state from what was stored.
      engine::Engine first;
      TimingGiftManager& m = TimingGiftManager::Instance();
      if (c.gifts > 0) m.AddGiftNum(c.gifts);
      m.SaveData(c.left);
    }
    // Clock and zone have to be in place before the next run works out how long the game was
    // closed.
    SetClock(kTenOClock + c.closedMs);
    engine::DateTime::SetLocalOffsetMinutes(c.offsetAtRestart);
    engine::Engine next;
    EXPECT_EQ(TimingGiftManager::Instance().GetGiftNum(), c.gifts);
    EXPECT_FLOAT_EQ(TimingGiftManager::Instance().GetAccumulatedTime(), c.resumed);
  }
}

TEST_F(TimedGiftStore, StoredValuesThatCannotBeTrustedGiveASafeCountdown) {
  // A missing or empty stamp keeps the stored seconds, while an unreadable one gives the full 600.
  // In the last two rows the stamp equals the fixture's clock, so no time has passed and only the
  // limits act: 5000 becomes 600 and -50 becomes 0.
  struct Case {
    const char* what;
    const char* stamp;  // null: never saved
    float left;
    float resumed;
  } cases[] = {
      {"never saved: no time passed", nullptr, 300, 300},
      {"empty: no time passed", "", 300, 300},
      {"a local form without zone", "2026-12-27-10-00-00", 300, 600},
      {"garbage", "soon", 300, 600},
      {"seconds left above a countdown", "2026-12-27T10:00:00.000Z", 5000, 600},
      {"seconds left below zero", "2026-12-27T10:00:00.000Z", -50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Prefs::Close();
    // One gift is needed, because with none the countdown is 600 whatever is stored, and the rows
    // could not be told apart.
    engine::Prefs::SetInt(TimingGiftManager::TimingGiftNumKey, 1);
    engine::Prefs::SetFloat(TimingGiftManager::TimingGiftLastTimeKey, c.left);
    if (c.stamp) engine::Prefs::SetString(TimingGiftManager::TimeKey, c.stamp);
    engine::Engine engine;
    EXPECT_FLOAT_EQ(TimingGiftManager::Instance().GetAccumulatedTime(), c.resumed);
  }
}

// A damaged or edited file: the count stays a count that gifts can be added to.
TEST_F(TimedGiftStore, AStoredCountOutOfRangeReadsAsTheNearerEndAndAddsWithoutOverflow) {
  // At the top end one more gift leaves the count at kMaxCount, where INT_MAX + 1 would overflow.
  // At the low end -7 counts as 0 before the addition, so the result is 1 and not -6.
  const struct {
    int stored;
    int read, afterAdding;  // one gift more
  } cases[] = {{INT_MAX, StoredInt::kMaxCount, StoredInt::kMaxCount}, {-7, 0, 1}, {3, 3, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Prefs::Close();
    engine::Prefs::SetInt(TimingGiftManager::TimingGiftNumKey, c.stored);
    engine::Engine engine;
    TimingGiftManager& m = TimingGiftManager::Instance();
    EXPECT_EQ(m.GetGiftNum(), c.read);
    m.AddGiftNum(1);
    EXPECT_EQ(m.GetGiftNum(), c.afterAdding);
    // The addition also replaces the bad stored number with one in range.
    EXPECT_EQ(engine::Prefs::GetInt(TimingGiftManager::TimingGiftNumKey), c.afterAdding);
  }
}

TEST_F(TimedGiftStore, SavesTheInstantInUtc) {
  // Three hours east, the local time is 13:00, yet the stamp has to read 10:00 with its Z. This is
  // what lets a later start ignore a change of zone.
  engine::DateTime::SetLocalOffsetMinutes(180);
  engine::Engine engine;
  TimingGiftManager::Instance().SaveData(42);
  EXPECT_EQ(engine::Prefs::GetString(TimingGiftManager::TimeKey), "2026-12-27T10:00:00.000Z");
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(TimingGiftManager::TimingGiftLastTimeKey), 42);
}

TEST_F(TimedGiftStore, AddAndTakeStoreTheCountAndAnnounceEachChange) {
  engine::Engine engine;
  TimingGiftManager& m = TimingGiftManager::Instance();
  std::vector<std::string> journal;
  // The handler reads the count, the direction and the preference itself, so the journal shows
  // that all three are already updated when the change is announced.
  engine::Connection heard = m.changeGiftNumAction.Connect([&] {
    journal.push_back(std::to_string(m.GetGiftNum()) + (m.isAdd ? "+" : "-") + " stored " +
                      std::to_string(engine::Prefs::GetInt(TimingGiftManager::TimingGiftNumKey)));
  });
  // A value that is neither 0 nor 600 shows which call touches the countdown: adding keeps 12,
  // taking a gift restarts it at 600.
  m.remainingTime = 12;
  m.AddGiftNum(2);
  EXPECT_FLOAT_EQ(m.GetAccumulatedTime(), 12);  // an addition leaves the running countdown alone
  EXPECT_EQ(m.ReduceGiftNum(), 1);
  EXPECT_FLOAT_EQ(m.GetAccumulatedTime(), 600);
  EXPECT_EQ(m.ReduceGiftNum(), 0);
  EXPECT_EQ(m.ReduceGiftNum(), 0);  // nothing left to take: the count stays at 0
  m.AddGiftNum(0);                  // ignored: no change, no announcement
  m.AddGiftNum(-3);
  // The second 0- entry comes from taking with nothing left, which is still announced; the
  // additions of 0 and -3 left no entry.
  EXPECT_EQ(journal, (std::vector<std::string>{"2+ stored 2", "1- stored 1", "0- stored 0", "0- stored 0"}));
  EXPECT_EQ(&TimingGiftManager::Instance(), &m);
}

}  // namespace
}  // namespace game
