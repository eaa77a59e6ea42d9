/*
 * Reports the room a grid of equal cells asks for, then places the children in it.
 * CalculateLayoutInput turns a column or row count into size totals. SetLayout works the counts
 * out again from the constraint or the current rectangle and writes one axis per call, so a full
 * placement takes a call for each axis.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3. b must be at least 1, which
// ConstraintCount and FlexibleCount ensure.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

// Cells that fit along an axis of the current rectangle (at least one).
int GridLayoutGroup::FlexibleCount(int axis) const {
  float inner = RectSize()[axis] - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float step = cellSize[axis] + spacing[axis];
  if (step <= 0) return 1;
  // n cells have n - 1 gaps, so one spacing is added before dividing: an inner width of 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing a
  // cell that just fits.
  return std::max(1, static_cast<int>(std::floor((inner + spacing[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  int n = static_cast<int>(Children().size());
  int minCount = 1, preferredCount = 1;
  if (axis == 0) {
    if (constraint == Constraint::FixedColumnCount) {
      minCount = preferredCount = ConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
      minCount = preferredCount = CeilDiv(n, ConstraintCount());
    } else {
      minCount = 1;
      // Aims at a square: 10 children prefer 4 columns.
      preferredCount = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
  } else {
    // The flexible case reads the current width through FlexibleCount(0), so the width has to be
    // settled before the height is asked for.
    if (constraint == Constraint::FixedColumnCount)
      minCount = CeilDiv(n, ConstraintCount());
    else if (constraint == Constraint::FixedRowCount)
      minCount = ConstraintCount();
    else
      minCount = CeilDiv(n, FlexibleCount(0));
    preferredCount = minCount;
  }
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float step = cellSize[axis] + spacing[axis];
  SetTotals(axis, pad + step * static_cast<float>(minCount) - spacing[axis],
            pad + step * static_cast<float>(preferredCount) - spacing[axis], -1);
}

void GridLayoutGroup::SetLayout(int axis) {
  std::vector<Object*> children = Children();
  int n = static_cast<int>(children.size());
  if (n == 0) return;

  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = ConstraintCount();
    if (n > cellsX) cellsY = CeilDiv(n, cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = ConstraintCount();
    if (n > cellsY) cellsX = CeilDiv(n, cellsY);
  } else {
    cellsX = FlexibleCount(0);
    cellsY = FlexibleCount(1);
  }

  int corner = static_cast<int>(startCorner);
  // Relies on the order of Corner: LowerLeft is 2, which gives cornerX 0 and cornerY 1.
  int cornerX = corner % 2, cornerY = corner / 2;
  int perMainAxis, actualX, actualY;
  // Only cells in use count for the alignment: 7 children with room for 5 by 4, filled by rows,
  // take 5 columns and 2 rows.
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }

  int actual = axis == 0 ? actualX : actualY;
  float required =
      static_cast<float>(actual) * cellSize[axis] + static_cast<float>(actual - 1) * spacing[axis];
  float start = StartOffset(axis, required);
  for (int i = 0; i < n; ++i) {
    int posX, posY;
    if (startAxis == Axis::Horizontal) {
      posX = i % perMainAxis;
      posY = i / perMainAxis;
    } else {
      posX = i / perMainAxis;
      posY = i % perMainAxis;
    }
    // Mirrors within the used cells: column 1 of 5 becomes 3.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    int pos = axis == 0 ? posX : posY;
    SetChildAlongAxis(*children[i], i, axis,
                      start + (cellSize[axis] + spacing[axis]) * static_cast<float>(pos), cellSize[axis]);
  }
}

}  // namespace engine
