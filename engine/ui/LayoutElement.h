#pragma once
// What layout groups and size fitters ask of an element: its minimum, preferred and flexible size
// along an axis (0 width, 1 height). A negative value means "no opinion".
#include "engine/core/Component.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float LayoutMinSize(int /*axis*/) const { return 0; }
  virtual float LayoutPreferredSize(int /*axis*/) const { return 0; }
  virtual float LayoutFlexibleSize(int /*axis*/) const { return -1; }
  // The highest priority with an opinion wins; equal priorities give the largest value.
  virtual int LayoutPriority() const { return 0; }
  // Called bottom-up before sizes are read, once per axis and layout pass.
  virtual void CalculateLayoutInput(int /*axis*/) {}
};

// Overrides the sizes the other components of its object report, or takes the object out of its
// parent's layout altogether.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

  float LayoutMinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float LayoutPreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float LayoutFlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace engine
