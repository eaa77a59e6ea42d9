// The shown level number and the level data index derived from it.
#include "game/level/LevelManager.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "services/ads/BaseAdsManager.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

using engine::Prefs;

// One row of the index table: a shown number, a level count and the remainder LevelIndex must
// return for them.
struct IndexCase {
  int shown, count, index;
};

TEST(LevelIndexTest, RemainderWithTheDividendsSignAndNoWrapForZero) {
  // The result keeps the sign of the shown number, as C++ remainder does: -7 with 5 gives -2, not
  // 3. A count of 0 hands the number back unchanged, since dividing by it is undefined. INT_MIN
  // with -1 must give 0, although the plain % overflows for that pair.
  const IndexCase cases[] = {
      {1, 2000, 1},    {1999, 2000, 1999}, {2000, 2000, 0},  {2001, 2000, 1},
      {4000, 2000, 0}, {5, 0, 5},          {2001, 0, 2001},  {-3, 5, -3},
      {-7, 5, -2},     {7, -5, 2},         {INT_MIN, -1, 0}, {INT_MAX, 1, 0},
  };
  for (const IndexCase& c : cases)
    EXPECT_EQ(LevelManager::LevelIndex(c.shown, c.count), c.index) << c.shown << " % " << c.count;
}

class LevelManagerTest : public gametest::GameTest {
 protected:
  LevelManagerTest() : GameTest(gametest::FixtureDir("levels")) {}
  // Sets isTest to true on purpose, so that a test finding it false afterwards knows that waking
  // the manager cleared it.
  LevelManager& Make(int total) {
    engine::BuildScope scope;  // scene values are set before the object wakes
    auto& m = Add<LevelManager>("LevelManager");
    m.totalLevelCount = total;
    m.isTest = true;
    return m;
  }
};

TEST_F(LevelManagerTest, NewInstallationStartsAtLevelOneWithSingleTouch) {
  LevelManager& m = Make(2000);
  EXPECT_EQ(LevelManager::Instance.Get(), &m);
  EXPECT_EQ(m.FakeLevelNum(), 1);
  EXPECT_EQ(m.realLevelNum, 1);
  EXPECT_FALSE(m.isTest);
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  EXPECT_FALSE(Prefs::HasKey(LevelManager::kFakeLevelNumKey));  // only NextLevel writes
}

// A number below 1 (a damaged or edited file) would ask for a level that does not exist; one near
// the int limit would overflow the numbers shown next to it; the largest one has no next.
TEST_F(LevelManagerTest, StoredNumbersOutsideTheCountAreHeldInside) {
  constexpr int kMax = LevelManager::kMaxLevelNum;
  struct Case {
    int stored, read, afterNext;
    size_t logged;
  };
  const Case cases[] = {
      {0, 1, 2, 1},
      {-5, 1, 2, 1},
      {INT_MIN, 1, 2, 1},
      {1, 1, 2, 0},
      {kMax - 1, kMax - 1, kMax, 0},
      {kMax, kMax, kMax, 1},           // no next: one line
      {INT_MAX, kMax, kMax, 2},        // held, and no next
      {kMax + 1, kMax, kMax, 2},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    Prefs::SetInt(LevelManager::kFakeLevelNumKey, c.stored);
    LevelManager& m = Make(2000);
    EXPECT_EQ(m.FakeLevelNum(), c.read) << c.stored;
    EXPECT_GE(m.realLevelNum, 0) << c.stored;
    m.FakeLevelNum();  // a second read logs nothing new
    m.NextLevel();
    EXPECT_EQ(m.FakeLevelNum(), c.afterNext) << c.stored;
    EXPECT_EQ(log.Lines().size(), c.logged)
        << c.stored << ": " << ::testing::PrintToString(log.Lines());
    engine::Object::DestroyImmediate(&m.gameObject());
  }
}

TEST_F(LevelManagerTest, NextLevelGrowsTheCachedNumberNotAFreshRead) {
  Prefs::SetInt(LevelManager::kFakeLevelNumKey, 1999);
  LevelManager& m = Make(2000);
  EXPECT_EQ(m.realLevelNum, 1999);
  // The cached 1999 must win: NextLevel stores 2000 over this 7, where a fresh read would have
  // stored 8.
  Prefs::SetInt(LevelManager::kFakeLevelNumKey, 7);  // behind its back
  m.NextLevel();
  EXPECT_EQ(Prefs::GetInt(LevelManager::kFakeLevelNumKey), 2000);
  // 2000 % 2000 is 0. After the next advance the index is 1 while the shown number goes on to
  // 2001, so only the index wraps.
  EXPECT_EQ(m.RealLevelNum(), 0);
  EXPECT_EQ(m.realLevelNum, 0);
  m.NextLevel();
  EXPECT_EQ(m.RealLevelNum(), 1);
  EXPECT_EQ(m.FakeLevelNum(), 2001);
}

TEST_F(LevelManagerTest, EveryReadAndAdvanceReportsTheLevelToTheFacade) {
  // The facade has to exist before the manager wakes, because waking already reports level 41 to
  // it.
  services::BaseAdsManager& ads = services::BaseAdsManager::EnsureInstance();
  Prefs::SetInt(LevelManager::kFakeLevelNumKey, 41);
  LevelManager& m = Make(2000);
  EXPECT_EQ(ads.CurLevel, 41);
  // Wiping the level here proves that the read below reports it again, rather than leaving the
  // value from waking in place.
  ads.SetCurrentLevel(0);
  EXPECT_EQ(m.FakeLevelNum(), 41);
  EXPECT_EQ(Prefs::GetInt(services::BaseAdsManager::kAdCurrentLevelKey), 41);
  m.NextLevel();
  EXPECT_EQ(ads.CurLevel, 42);
  EXPECT_EQ(Prefs::GetInt(services::BaseAdsManager::kAdCurrentLevelKey), 42);
  services::BaseAdsManager::ResetClassDefaults();
}

TEST_F(LevelManagerTest, ZeroLevelCountDoesNotWrap) {
  Prefs::SetInt(LevelManager::kFakeLevelNumKey, 2345);
  LevelManager& m = Make(0);
  EXPECT_EQ(m.realLevelNum, 2345);
  m.NextLevel();
  EXPECT_EQ(m.RealLevelNum(), 2346);
}

TEST_F(LevelManagerTest, InstanceIsClearedWhenItsObjectIsDestroyed) {
  LevelManager& m = Make(10);
  engine::Object::DestroyImmediate(&m.gameObject());
  EXPECT_FALSE(LevelManager::Instance);
}

}  // namespace
}  // namespace game
