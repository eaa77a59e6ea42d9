// The one-line alternative: its point list and the extra points around the corners.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/swipe/Line.h"

namespace game {
namespace {

using engine::Vector3;
using Points = std::vector<Vector3>;

// Drives a Line through adding, moving, dropping and destroying points and reads the outcome from
// its line renderer, then feeds the static corner padding a fixed polyline. The last renderer
// position is a free end: ChangeLine sets it to the given point and appends a copy as the new free
// end, while UpdateLine just moves it.
TEST(Line, KeepsOneFreePointAtTheEnd) {
  engine::Engine engine;
  Line& line = engine::Object::Create("Line").AddComponent<Line>();
  line.ChangeLine({1, 0, 0});
  EXPECT_EQ(line.lineRenderer()->positions(), (Points{{1, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(line.transform().position(), Vector3(1, 0, 0));
  line.UpdateLine({2, 0, 0});
  line.ChangeLine({3, 0, 0});
  // The free end had been moved to x 2; ChangeLine overwrites it with 3 before appending the copy,
  // so no trace of 2 remains.
  EXPECT_EQ(line.lineRenderer()->positions(), (Points{{1, 0, 0}, {3, 0, 0}, {3, 0, 0}}));
  line.RemoveLinePoint();
  EXPECT_EQ(line.lineRenderer()->positionCount(), 2);
  line.DestroyLine();
  EXPECT_EQ(line.lineRenderer()->positionCount(), 0);
  line.RemoveLinePoint();
  line.UpdateLine({5, 0, 0});
  EXPECT_EQ(line.lineRenderer()->positionCount(), 0) << "nothing to move or drop";
}

// addNum is shared between the two sides of an interior point, one unit apart: 4 puts x 98 and 99
// before the corner at 100 and y 1 and 2 after it. The end points get no padding.
TEST(Line, AddLineRenderPosPadsEveryInteriorPoint) {
  const Points corner{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
  struct Case {
    int addNum;
    Points expected;
  } cases[] = {
      {1, corner},
      {0, corner},
      {2, {{0, 0, 0}, {99, 0, 0}, {100, 0, 0}, {100, 1, 0}, {100, 100, 0}}},
      {4, {{0, 0, 0}, {98, 0, 0}, {99, 0, 0}, {100, 0, 0}, {100, 1, 0}, {100, 2, 0}, {100, 100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.addNum);
    const Points got = Line::AddLineRenderPos(corner, c.addNum);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-4);
      EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-4);
    }
  }
  EXPECT_TRUE(Line::AddLineRenderPos({}, 4).empty());
  EXPECT_EQ(Line::AddLineRenderPos({{1, 2, 3}}, 4), (Points{{1, 2, 3}}));
}

}  // namespace
}  // namespace game
