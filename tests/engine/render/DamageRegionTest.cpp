// The changed parts of a frame: near rectangles join into their bounds, far ones stay apart up to
// a few, and past that the pair that wastes least joins.
#include "engine/render/DamageRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

bool SameRects(std::vector<PixelRect> a, std::vector<PixelRect> b) {
  auto key = [](const PixelRect& r) { return std::vector<int>{r.y, r.x, r.w, r.h}; };
  auto less = [&](const PixelRect& l, const PixelRect& r) { return key(l) < key(r); };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (key(a[i]) != key(b[i])) return false;
  return true;
}

TEST(DamageRegionTest, RectanglesJoinWhenNearAndStayApartWhenFar) {
  struct Case {
    const char* what;
    std::vector<PixelRect> added;
    std::vector<PixelRect> expected;
  };
  const Case cases[] = {
      {"one", {{10, 10, 20, 20}}, {{10, 10, 20, 20}}},
      {"empty ones are nothing", {{10, 10, 0, 20}, {5, 5, 4, -1}}, {}},
      {"overlapping join", {{0, 0, 20, 20}, {10, 10, 20, 20}}, {{0, 0, 30, 30}}},
      {"within the gap join", {{0, 0, 10, 10}, {10 + DamageRegion::kJoinGap - 1, 0, 10, 10}},
       {{0, 0, 20 + DamageRegion::kJoinGap - 1, 10}}},
      {"past the gap stay apart", {{0, 0, 10, 10}, {10 + DamageRegion::kJoinGap, 0, 10, 10}},
       {{0, 0, 10, 10}, {10 + DamageRegion::kJoinGap, 0, 10, 10}}},
      {"a join that reaches a third takes it in",
       {{0, 0, 10, 10}, {100, 0, 10, 10}, {5, 0, 100, 10}},
       {{0, 0, 110, 10}}},
      {"the fifth joins the one it wastes least with",
       {{0, 0, 10, 10}, {500, 0, 10, 10}, {0, 500, 10, 10}, {500, 500, 10, 10}, {540, 500, 10, 10}},
       {{0, 0, 10, 10}, {500, 0, 10, 10}, {0, 500, 10, 10}, {500, 500, 50, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamageRegion d;
    long long sum = 0;
    for (const PixelRect& r : c.added) d.Add(r);
    for (const PixelRect& r : c.expected) sum += DamageRegion::Area(r);
    EXPECT_TRUE(SameRects(d.rects(), c.expected));
    EXPECT_EQ(d.area(), sum);
    EXPECT_EQ(d.empty(), c.expected.empty());
  }
}

TEST(DamageRegionTest, WholeAbsorbsEverythingAndLimitCutsToTheOutput) {
  DamageRegion a;
  a.Add({-20, -20, 40, 40});
  a.Add({530, 950, 40, 40});
  a.Add({600, 0, 10, 10});  // off the output
  a.Limit({0, 0, 540, 960});
  EXPECT_TRUE(SameRects(a.rects(), {{0, 0, 20, 20}, {530, 950, 10, 10}}));

  DamageRegion whole;
  whole.SetWhole();
  a.Add(whole);
  EXPECT_TRUE(a.whole());
  EXPECT_FALSE(a.empty());
  a.Reset();
  EXPECT_TRUE(a.empty());
}

}  // namespace
}  // namespace engine
