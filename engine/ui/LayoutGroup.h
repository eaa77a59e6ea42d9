#pragma once
// Base of the layout groups: places the object's layout children inside its rectangle, less the
// padding. Runs in the layout phase while enabled; switched off, the children keep where they are.
// A child is written only when the result differs from what the group wrote last, so a tween that
// moves a laid-out child keeps its effect until the layout's inputs change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Lays the object's children out; the layout pass calls these for each axis (0 then 1).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayout(int axis) = 0;
};

// Sets the size of its own object; runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float LayoutMinSize(int axis) const override { return totalMin_[axis]; }
  float LayoutPreferredSize(int axis) const override { return totalPreferred_[axis]; }
  float LayoutFlexibleSize(int axis) const override { return totalFlexible_[axis]; }

  // The next layout pass writes every child again, even where its result has not changed.
  void SetDirty() { written_.clear(); }

 protected:
  void OnEnable() override;
  std::vector<Object*> Children() const;
  Vector2 RectSize() const;
  void SetTotals(int axis, float min, float preferred, float flexible);
  float AlignmentOnAxis(int axis) const;
  // Offset from the padded top-left of the start of a block of the given size, by the alignment.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child along an axis with its pivot, anchoring it to the top-left; size < 0 keeps it.
  void SetChildAlongAxis(Object& child, int index, int axis, float pos, float size, float scaleFactor = 1);

 private:
  struct Written {
    Ref<Object> child;
    bool valid[2] = {false, false};
    float pos[2] = {0, 0};
    float size[2] = {0, 0};
  };
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
  std::vector<Written> written_;
};

}  // namespace engine
