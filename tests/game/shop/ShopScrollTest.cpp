#include "game/shop/ShopScroll.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace game {
namespace {

using Rows = std::vector<ShopScroll::Row>;

TEST(ShopScroll, TheListStaysBetweenItsFirstShownOfferAndTheGemOffers) {
  // Rows by their top edge in the list: the special (1160) and three offers below it.
  const Rows all{{1160, true}, {888, true}, {670, true}, {452, true}};
  const Rows noSpecial{{1160, false}, {888, true}, {670, true}, {452, true}};
  const Rows twoGone{{1160, false}, {888, false}, {670, true}, {452, true}};
  const Rows none{{1160, false}, {888, false}};
  struct Case {
    const char* name;
    Rows rows;
    float y;
    float kept;
  } cases[] = {
      {"at the top", all, -450, -450},
      {"above the top", all, -900, -450},
      {"between", all, 0, 0},
      {"at the gem offers", all, 450, 450},
      {"past the gem offers", all, 2000, 450},
      {"the special gone: the top is the next offer", noSpecial, -450, -450 + 272},
      {"the special gone, at the gem offers", noSpecial, 450, 450},
      {"two gone", twoGone, -450, -450 + 490},
      {"nothing shown", none, -450, -450},
      {"not a number", all, std::numeric_limits<float>::quiet_NaN(), -450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(ShopScroll::Limit(c.y, -450, 450, ShopScroll::HiddenAbove(c.rows)), c.kept);
  }
}

TEST(ShopScroll, RowsHiddenSoFarDownThatTheTopPassesTheGemOffersStopThere) {
  // More hidden above than the list can scroll: the top and the bottom meet.
  EXPECT_FLOAT_EQ(ShopScroll::Limit(0, -450, 450, 1000), 550);
  EXPECT_FLOAT_EQ(ShopScroll::Limit(900, -450, 450, 1000), 550);
}

}  // namespace
}  // namespace game
