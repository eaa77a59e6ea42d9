#pragma once
// Lays children out in a grid of equal cells, filling along the start axis from the start corner.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // at least 1 is used

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 private:
  int ConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
  int FlexibleCount(int axis) const;
};

}  // namespace engine
