// The booster stocks: their defaults, the clamp at 0, and the preferences as the only copy.
#include <gtest/gtest.h>

#include <functional>

#include "EconomyTestSupport.h"
#include "game/economy/PropManager.h"
#include "game/economy/TagIDs.h"

namespace game {
namespace {

using engine::Prefs;

class PropManagerTest : public testing::EconomyFixture {
 protected:
  PropManager& Build() { return *BuildEconomy().props; }
};

struct Stock {
  const char* key;
  int defaultValue;
  std::function<int(PropManager&)> get;
  std::function<void(PropManager&, int)> set;
};

const Stock kStocks[] = {
    {TagIDs::HintPropTimes, 2, [](PropManager& p) { return p.HintNum(); },
     [](PropManager& p, int v) { p.HintNum(v); }},
    {TagIDs::HammerPropTimes, 2, [](PropManager& p) { return p.HammerNum(); },
     [](PropManager& p, int v) { p.HammerNum(v); }},
    {TagIDs::RocketPropTimes, 10, [](PropManager& p) { return p.RocketNum(); },
     [](PropManager& p, int v) { p.RocketNum(v); }},
};

TEST_F(PropManagerTest, EachStockReadsItsDefaultUntilChangedAndClampsAtZero) {
  PropManager& props = Build();
  EXPECT_EQ(PropManager::Instance.Get(), &props);
  for (const Stock& s : kStocks) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(s.get(props), s.defaultValue);
    EXPECT_FALSE(Prefs::HasKey(s.key));  // a read does not write the default back

    s.set(props, s.get(props) - 1);  // the callers' way of taking one
    EXPECT_EQ(Prefs::GetInt(s.key, -99), s.defaultValue - 1);
    s.set(props, -1);
    EXPECT_EQ(s.get(props), 0);
    EXPECT_EQ(Prefs::GetInt(s.key, -99), 0);
    s.set(props, 7);
    EXPECT_EQ(s.get(props), 7);
  }
  // One stock's key is its own: the others kept their last writes.
  EXPECT_EQ(props.HintNum(), 7);
  EXPECT_EQ(props.HammerNum(), 7);
}

TEST_F(PropManagerTest, AStockIsNeverCachedBetweenReads) {
  PropManager& props = Build();
  for (const Stock& s : kStocks) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(s.get(props), s.defaultValue);
    Prefs::SetInt(s.key, 42);  // another writer, e.g. a gift paid on the main thread
    EXPECT_EQ(s.get(props), 42);
    Prefs::DeleteKey(s.key);
    EXPECT_EQ(s.get(props), s.defaultValue);
  }
}

}  // namespace
}  // namespace game
