// Layout groups and size fitters, run by the engine's layout phase.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

// A child's rectangle measured from its parent's top-left corner, y down (layout coordinates).
struct Placed {
  float x, y, w, h;
};
// Works from the pivot, since localPosition places the child's pivot in the parent's space, where
// y points up. For a 100 x 50 child with a centred pivot at (-430, 445) in a 1000 x 1000 parent
// whose rect starts at (-500, -500), left is -480 and top is 470, which gives (20, 30). The child
// must have a parent, and its rotation and scale are not taken into account.
Placed PlacedIn(Object& child) {
  RectTransform& rt = *child.rectTransform();
  Rect parent = child.parent()->rectTransform()->rect();
  Vector3 p = rt.localPosition();
  Vector2 size = rt.size();
  float left = p.x - rt.pivot().x * size.x;
  float top = p.y + (1 - rt.pivot().y) * size.y;
  // Subtracting top from the parent's upper edge, y + height, is what turns y to point down.
  return {left - parent.x, parent.y + parent.height - top, size.x, size.y};
}

class LayoutTest : public UiTest {
 protected:
  Object& Panel(Vector2 size) { return Element("Panel", canvasObject, {0, 0}, size); }
  // The children all start at the same position, so different positions after Frame() come from
  // the layout group. Child order is creation order, which the index-based expectations rely on.
  std::vector<Object*> Children(Object& parent, int n, Vector2 size = {100, 100}) {
    std::vector<Object*> out;
    for (int i = 0; i < n; ++i) out.push_back(&Element("c" + std::to_string(i), parent, {0, 0}, size));
    return out;
  }
};

// One grid setup with the cells it should produce; count means columns or rows, depending on the
// constraint.
struct GridCase {
  const char* name;
  GridLayoutGroup::Constraint constraint;
  int count;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  int children;
  // Expected (column, row) of each child, counted from the top-left of the block.
  std::vector<std::pair<int, int>> cells;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that LayoutTest already has.
class GridLayout : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

// Cells 100 x 50, spacing (10, 5), padding left 20 / top 30, in a panel wide enough for all.
TEST_P(GridLayout, PlacesCellsByConstraintCornerAndAxis) {
  const GridCase& c = GetParam();
  Object& panel = Panel({1000, 1000});
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 5};
  // The order is left, right, top, bottom, so 20 moves the block right and 30 moves it down.
  grid.padding = {20, 0, 30, 0};
  grid.constraint = c.constraint;
  grid.constraintCount = c.count;
  grid.startCorner = c.corner;
  grid.startAxis = c.axis;
  // The 7 x 7 size differs from the cell size, so the width and height checks below show that the
  // grid resizes its children.
  auto kids = Children(panel, c.children, {7, 7});
  Frame();
  // This has to be an ASSERT: the loop indexes cells by child number and would read past its end
  // if the case listed too few.
  ASSERT_EQ(c.cells.size(), kids.size());
  for (size_t i = 0; i < kids.size(); ++i) {
    Placed p = PlacedIn(*kids[i]);
    // One step is a cell plus its spacing: 100 + 10 across and 50 + 5 down. Cell (2, 1) is
    // therefore expected at x = 20 + 220 = 240 and y = 30 + 55 = 85.
    EXPECT_FLOAT_EQ(p.x, 20 + 110.0f * c.cells[i].first) << c.name << " child " << i;
    EXPECT_FLOAT_EQ(p.y, 30 + 55.0f * c.cells[i].second) << c.name << " child " << i;
    EXPECT_FLOAT_EQ(p.w, 100);
    EXPECT_FLOAT_EQ(p.h, 50);
  }
}

using C = GridLayoutGroup::Constraint;
using K = GridLayoutGroup::Corner;
using A = GridLayoutGroup::Axis;
// The start corner changes the filling order, while the block itself stays at the panel's upper
// left. With two children in a four-column grid the block is only two columns wide, so filling
// from the upper right puts the first child in column 1, not 3. Where the other dimension is not
// given, it follows from the child count: 12 children in 3 rows make 4 columns, and 5 children in
// 2 columns make 3 rows, so the vertical axis puts three in the first column.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    ::testing::Values(
        GridCase{"3 columns",
                 C::FixedColumnCount,
                 3,
                 K::UpperLeft,
                 A::Horizontal,
                 7,
                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        // A board: a fixed number of rows filled row by row gives cell (r, c) in row r, column c.
        GridCase{
            "3 rows of a 3x4 board",
            C::FixedRowCount,
            3,
            K::UpperLeft,
            A::Horizontal,
            12,
            {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        GridCase{"2 columns, vertical axis",
                 C::FixedColumnCount,
                 2,
                 K::UpperLeft,
                 A::Vertical,
                 5,
                 {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        GridCase{"from the lower right",
                 C::FixedColumnCount,
                 3,
                 K::LowerRight,
                 A::Horizontal,
                 6,
                 {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},
        GridCase{"from the upper right, fewer than a row",
                 C::FixedColumnCount,
                 4,
                 K::UpperRight,
                 A::Horizontal,
                 2,
                 {{1, 0}, {0, 0}}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "3
      // columns" becomes "3_columns". Names must still differ from each other after this
      // replacement.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// With no constraint set, the panel's width decides. Three columns take 3 * 100 + 2 * 10 = 320,
// and a fourth would need 430, so the last child wraps to a second row at y = 100 + 10.
TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
  Object& panel = Panel({350, 1000});
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 100};
  grid.spacing = {10, 10};
  auto kids = Children(panel, 4);
  Frame();
  EXPECT_FLOAT_EQ(PlacedIn(*kids[2]).x, 220);  // 3 columns fit in 350
  EXPECT_FLOAT_EQ(PlacedIn(*kids[3]).x, 0);
  EXPECT_FLOAT_EQ(PlacedIn(*kids[3]).y, 110);
}

TEST_F(LayoutTest, GridAlignmentCentresTheBlock) {
  Object& panel = Panel({500, 300});
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 100};
  grid.constraint = C::FixedColumnCount;
  grid.constraintCount = 2;
  grid.childAlignment = TextAnchor::MiddleCenter;
  auto kids = Children(panel, 2);
  Frame();
  // The block is 200 x 100 with the default spacing of 0, which leaves (500 - 200) / 2 = 150 on
  // the left and (300 - 100) / 2 = 100 above. The second child follows one cell later, at 250.
  EXPECT_FLOAT_EQ(PlacedIn(*kids[0]).x, 150);
  EXPECT_FLOAT_EQ(PlacedIn(*kids[0]).y, 100);
  EXPECT_FLOAT_EQ(PlacedIn(*kids[1]).x, 250);
}

TEST_F(LayoutTest, InactiveChildrenAreSkipped) {
  Object& panel = Panel({1000, 1000});
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.constraint = C::FixedColumnCount;
  grid.constraintCount = 3;
  auto kids = Children(panel, 3);
  kids[1]->SetActive(false);
  Frame();
  // The last child moves up into the second cell, at x = 100; if the inactive one still held its
  // place, it would be at 200.
  EXPECT_FLOAT_EQ(PlacedIn(*kids[2]).x, 100);
}

TEST_F(LayoutTest, SwitchedOffGroupKeepsThePositionsItGave) {
  Object& panel = Panel({1000, 1000});
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.constraint = C::FixedColumnCount;
  grid.constraintCount = 2;
  auto kids = Children(panel, 3);
  Frame();
  grid.SetEnabled(false);
  kids[0]->SetActive(false);  // would move the others if the group still ran
  grid.spacing = {50, 50};
  Frame();
  // Another pass of the group would have put kids[1] at x = 0 and kids[2] at (150, 0), so these
  // values show that neither change was applied.
  EXPECT_FLOAT_EQ(PlacedIn(*kids[1]).x, 100);
  EXPECT_FLOAT_EQ(PlacedIn(*kids[2]).y, 100);
}

TEST_F(LayoutTest, AMovedChildStaysUntilTheLayoutChanges) {
  Object& panel = Panel({1000, 1000});
  auto& grid = panel.AddComponent<GridLayoutGroup>();
  grid.constraint = C::FixedColumnCount;
  grid.constraintCount = 2;
  auto kids = Children(panel, 2);
  Frame();
  RectTransform& rt = *kids[1]->rectTransform();
  Vector2 laidOut = rt.anchoredPosition();
  rt.SetAnchoredPosition(laidOut + Vector2(20, 0));  // as a shake tween does
  // Nothing that affects the layout has changed since the last frame, so the group must not run
  // again and undo the offset.
  Frame();
  EXPECT_FLOAT_EQ(rt.anchoredPosition().x, laidOut.x + 20);
  grid.spacing = {10, 0};
  Frame();
  // The new spacing makes the group place its children afresh. The second cell starts at 110
  // instead of 100, and the tweened offset of 20 is lost rather than added on top.
  EXPECT_FLOAT_EQ(rt.anchoredPosition().x, laidOut.x + 10);
}

TEST_F(LayoutTest, HorizontalPlacesChildrenWithPaddingAndSpacing) {
  Object& panel = Panel({1000, 200});
  auto& row = panel.AddComponent<HorizontalLayoutGroup>();
  row.padding = {5, 0, 7, 0};
  row.spacing = 10;
  // With control off the children keep their own sizes, and with force-expand off the spare width
  // stays empty at the end of the row.
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  Object& a = Element("a", panel, {0, 0}, {100, 40});
  Object& b = Element("b", panel, {0, 0}, {50, 60});
  Object& c = Element("c", panel, {0, 0}, {80, 20});
  Frame();
  EXPECT_FLOAT_EQ(PlacedIn(a).x, 5);
  // Each child starts after the previous one and the spacing: 5 + 100 + 10 = 115, then 115 + 50 +
  // 10 = 175.
  EXPECT_FLOAT_EQ(PlacedIn(b).x, 115);
  EXPECT_FLOAT_EQ(PlacedIn(c).x, 175);
  EXPECT_FLOAT_EQ(PlacedIn(b).y, 7);
  EXPECT_FLOAT_EQ(PlacedIn(b).w, 50);  // sizes untouched
  EXPECT_FLOAT_EQ(PlacedIn(c).h, 20);
}

TEST_F(LayoutTest, HorizontalAlignmentCentresTheRowAndEachChild) {
  Object& panel = Panel({400, 100});
  auto& row = panel.AddComponent<HorizontalLayoutGroup>();
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  row.childAlignment = TextAnchor::MiddleCenter;
  Object& a = Element("a", panel, {0, 0}, {100, 40});
  Object& b = Element("b", panel, {0, 0}, {100, 60});
  Frame();
  // Along the row the children are centred as one block, (400 - 200) / 2 = 100. Across it each is
  // centred by its own height: (100 - 40) / 2 = 30 and (100 - 60) / 2 = 20.
  EXPECT_FLOAT_EQ(PlacedIn(a).x, 100);
  EXPECT_FLOAT_EQ(PlacedIn(b).x, 200);
  EXPECT_FLOAT_EQ(PlacedIn(a).y, 30);
  EXPECT_FLOAT_EQ(PlacedIn(b).y, 20);
}

TEST_F(LayoutTest, VerticalControlsSizesAndExpandsIntoTheSpareRoom) {
  Object& panel = Panel({300, 400});
  auto& column = panel.AddComponent<VerticalLayoutGroup>();
  column.padding = {0, 0, 10, 10};
  column.spacing = 20;
  column.childControlWidth = column.childControlHeight = true;
  column.childForceExpandWidth = column.childForceExpandHeight = true;
  // The rectangles start at 1 x 1, so the heights checked below must come from LayoutElement and
  // the expansion.
  Object& a = Element("a", panel, {0, 0}, {1, 1});
  a.AddComponent<LayoutElement>().preferredHeight = 100;
  Object& b = Element("b", panel, {0, 0}, {1, 1});
  b.AddComponent<LayoutElement>().preferredHeight = 60;
  Frame();
  // Preferred 200 of 400: the 200 left over is shared equally.
  EXPECT_FLOAT_EQ(PlacedIn(a).y, 10);
  // The preferred 200 is 100 + 60 for the children, 20 for padding and 20 for spacing. Each child
  // gains 100, giving 200 and 160, and b starts at 10 + 200 + 20 = 230. Across the column there is
  // no padding, so b fills the whole 300.
  EXPECT_FLOAT_EQ(PlacedIn(a).h, 200);
  EXPECT_FLOAT_EQ(PlacedIn(b).y, 230);
  EXPECT_FLOAT_EQ(PlacedIn(b).h, 160);
  EXPECT_FLOAT_EQ(PlacedIn(b).w, 300);
}

TEST_F(LayoutTest, VerticalWithoutExpandStacksPreferredSizes) {
  Object& panel = Panel({300, 400});
  auto& column = panel.AddComponent<VerticalLayoutGroup>();
  column.spacing = 5;
  // The childControl flags keep their defaults here. The test needs those to be on, because the
  // children grow from 1 x 1 to their preferred sizes.
  column.childForceExpandWidth = column.childForceExpandHeight = false;
  Object& a = Element("a", panel, {0, 0}, {1, 1});
  auto& ea = a.AddComponent<LayoutElement>();
  ea.preferredHeight = 50;
  ea.preferredWidth = 120;
  Object& b = Element("b", panel, {0, 0}, {1, 1});
  b.AddComponent<LayoutElement>().preferredHeight = 70;
  Frame();
  EXPECT_FLOAT_EQ(PlacedIn(a).h, 50);
  // With expansion off, a keeps its preferred 120 although the column is 300 wide.
  EXPECT_FLOAT_EQ(PlacedIn(a).w, 120);
  EXPECT_FLOAT_EQ(PlacedIn(b).y, 55);
  EXPECT_FLOAT_EQ(PlacedIn(b).h, 70);
}

TEST_F(LayoutTest, IgnoredChildIsLeftAlone) {
  Object& panel = Panel({1000, 200});
  auto& row = panel.AddComponent<HorizontalLayoutGroup>();
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  Object& a = Element("a", panel, {500, 50}, {100, 40});
  // An ignored child takes no slot and no spacing, so b starts at 0 instead of after a's 100,
  // while a keeps the position it was created with.
  a.AddComponent<LayoutElement>().ignoreLayout = true;
  Object& b = Element("b", panel, {0, 0}, {100, 40});
  Frame();
  EXPECT_FLOAT_EQ(PlacedIn(b).x, 0);
  EXPECT_FLOAT_EQ(a.rectTransform()->anchoredPosition().x, 500);
}

TEST_F(LayoutTest, SizeFitterFollowsTheRowsContent) {
  Object& strip = Panel({10, 10});
  auto& row = strip.AddComponent<HorizontalLayoutGroup>();
  row.padding = {20, 20, 5, 5};
  row.spacing = 10;
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  auto& fitter = strip.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto kids = Children(strip, 3, {100, 80});
  Frame();
  // The fitter sizes the strip from the row's totals: 20 + 20 padding, 3 * 100 for the children
  // and 2 * 10 spacing make 360, and 80 + 5 + 5 make 90. The third child starts at 20 + 2 * 110 =
  // 240.
  EXPECT_FLOAT_EQ(strip.rectTransform()->size().x, 360);
  EXPECT_FLOAT_EQ(strip.rectTransform()->size().y, 90);
  EXPECT_FLOAT_EQ(PlacedIn(*kids[2]).x, 240);
  kids[2]->SetActive(false);
  Frame();
  // Hiding a child removes both its width and one gap: 40 + 200 + 10 = 250.
  EXPECT_FLOAT_EQ(strip.rectTransform()->size().x, 250);
}

TEST_F(LayoutTest, SizeFitterUnconstrainedAxisKeepsItsSize) {
  Object& strip = Panel({10, 33});
  auto& row = strip.AddComponent<HorizontalLayoutGroup>();
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  // Only the horizontal fit is set. As the row does not control widths, its minimum is the
  // children's own, 2 * 40 = 80; the height stays 33 even though the children are 80 tall.
  strip.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::MinSize;
  Children(strip, 2, {40, 80});
  Frame();
  EXPECT_FLOAT_EQ(strip.rectTransform()->size().x, 80);
  EXPECT_FLOAT_EQ(strip.rectTransform()->size().y, 33);
}

TEST_F(LayoutTest, SizeFitterTakesATextsPreferredSize) {
  Object& label = Panel({10, 10});
  auto& text = label.AddComponent<Text>();
  text.text = "Hello";
  text.fontSize = 40;
  auto& fitter = label.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Frame();
  Vector2 size = label.rectTransform()->size();
  EXPECT_GT(size.x, 40);  // five letters at 40 px are far wider than one
  EXPECT_FLOAT_EQ(size.x, text.preferredWidth());
  EXPECT_FLOAT_EQ(size.y, text.preferredHeight());
  // The panel starts only 10 wide, so the preferred size must be that of the unwrapped text; after
  // fitting, the word stays on one line.
  EXPECT_EQ(text.layout().lineCount, 1);
}

}  // namespace
}  // namespace uitest
