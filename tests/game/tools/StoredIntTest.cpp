/*
 * Checks that StoredInt holds a saved count within its range at three points: the Keep helper,
 * reading a value already in Prefs, and writing a new one. The read and write tests share the key
 * "Count" in the global Prefs, so both call Prefs::Close before they start and when they finish.
 */
#include "game/tools/StoredInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game {
namespace {

constexpr int kMax = StoredInt::kMaxCount;

TEST(StoredInt, KeepHoldsAValueWithinItsRange) {
  struct Case {
    // Wider than int so a case can go past INT_MAX or below INT_MIN without overflowing first.
    long long value;
    int lowest, highest, kept;
  } cases[] = {
      {5, 0, kMax, 5},
      {-5, 0, kMax, 0},
      {INT_MIN, 0, kMax, 0},
      {INT_MAX, 0, kMax, kMax},
      {static_cast<long long>(INT_MAX) + 15, 0, kMax, kMax},  // a level's gems on the largest balance
      {static_cast<long long>(INT_MIN) - 1, 1, kMax, 1},
      {kMax, 0, kMax, kMax},
      {3, 5, 1, 5},  // an empty range: its lower end
  };
  for (const Case& c : cases) EXPECT_EQ(StoredInt::Keep(c.value, c.lowest, c.highest), c.kept) << c.value;
}

TEST(StoredInt, AStoredValueOutsideTheRangeIsReadAsTheNearerEndWithOneLine) {
  struct Case {
    std::optional<int> stored;
    int read;
    bool logged;
  } cases[] = {
      {std::nullopt, 7, false},  // the fallback
      {12, 12, false},
      {-5, 0, true},
      {INT_MIN, 0, true},
      {INT_MAX, kMax, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-1));
    engine::Prefs::Close();
    // Written straight to Prefs, because StoredInt::Set would saturate the value and leave nothing
    // out of range to read.
    if (c.stored) engine::Prefs::SetInt("Count", *c.stored);
    const StoredInt count{"Count", 7, 0, kMax};
    engine::LogCapture log;
    EXPECT_EQ(count.Get(), c.read);
    EXPECT_EQ(count.Get(), c.read);  // a second read logs nothing more
    // An assertion that ends the test, because Lines()[0] below needs a line to exist.
    ASSERT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << ::testing::PrintToString(log.Lines());
    if (c.logged) {
      EXPECT_NE(log.Lines()[0].find("\"Count\""), std::string::npos) << "the line names the key";
    }
  }
  engine::Prefs::Close();
}

TEST(StoredInt, WritesSaturate) {
  engine::Prefs::Close();
  const StoredInt count{"Count", 0, 0, kMax};
  // The cast comes before the + 1, so the sum is made in long long.
  for (const auto& [written, stored] : {std::pair{static_cast<long long>(kMax) + 1, kMax}, std::pair{-1LL, 0},
                                        std::pair{42LL, 42}}) {
    count.Set(written);
    // Read through Prefs rather than Get, whose own limiting would hide an unsaturated write.
    EXPECT_EQ(engine::Prefs::GetInt("Count"), stored) << written;
  }
  engine::Prefs::Close();
}

}  // namespace
}  // namespace game
