#pragma once
// Lays children out in a row (horizontal) or a column (vertical). With childControl on an axis the
// group sizes the children from their layout sizes; otherwise it only places them. Force-expand
// gives every child a share of the spare room; childScale counts each child's local scale.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Sizes {
    float min, preferred, flexible;
  };
  Sizes ChildSizes(const Object& child, int axis) const;
  bool Control(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  bool UseScale(int axis) const { return axis == 0 ? childScaleWidth : childScaleHeight; }
  float Padding(int axis) const {
    return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  }

  bool vertical_;
};

}  // namespace engine
