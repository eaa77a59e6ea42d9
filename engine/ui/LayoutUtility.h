#pragma once
// Reads the layout sizes of an object from its active layout components (LayoutElement, layout
// groups, images, texts), as layout groups and size fitters see them.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class LayoutUtility {
 public:
  static float GetMinSize(const Object& object, int axis);
  static float GetPreferredSize(const Object& object, int axis);  // never below the minimum
  static float GetFlexibleSize(const Object& object, int axis);
  static float GetPreferredWidth(const Object& o) { return GetPreferredSize(o, 0); }
  static float GetPreferredHeight(const Object& o) { return GetPreferredSize(o, 1); }

  // The children a layout group arranges: active, with a RectTransform, not ignoring layout.
  static std::vector<Object*> LayoutChildren(const Object& parent);
};

}  // namespace engine
