/*
 * Measures and places children one after another along the main axis, and each on its own across
 * it. CalculateLayoutInput adds the children's sizes up on the main axis and takes the largest on
 * the other. SetLayout then shares out the real size against those stored totals, so on the main
 * axis it needs CalculateLayoutInput to have run first for the same children. Both get a child's
 * figures from ChildSizes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const Object& child,
                                                                                   int axis) const {
  Sizes s{};
  if (!Control(axis)) {
    const RectTransform* rt = const_cast<Object&>(child).rectTransform();
    s.min = rt ? rt->sizeDelta()[axis] : 0;
    // Equal minimum and preferred sizes keep the interpolation in SetLayout from changing this
    // child's cell.
    s.preferred = s.min;
    s.flexible = 0;
  } else {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // An uncontrolled child takes a share too, but as a larger cell around it and not as a larger
  // size.
  if (Expand(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
  float pad = Padding(axis);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True across the main axis: a column on axis 0, a row on axis 1.
  bool alongOtherAxis = vertical_ != (axis == 1);
  std::vector<Object*> children = Children();
  for (Object* child : children) {
    Sizes s = ChildSizes(*child, axis);
    if (UseScale(axis)) {
      float scale = child->transform().localScale()[axis];
      s.min *= scale;
      s.preferred *= scale;
      s.flexible *= scale;
    }
    if (alongOtherAxis) {
      totalMin = std::max(s.min + pad, totalMin);
      totalPreferred = std::max(s.preferred + pad, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing;
      totalPreferred += s.preferred + spacing;
      totalFlexible += s.flexible;
    }
  }
  // The loop added a gap after every child, one too many: padding 20 and three children of 50 with
  // spacing 10 make 200, less 10 is 190.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  std::vector<Object*> children = Children();
  float size = RectSize()[axis];
  float alignment = AlignmentOnAxis(axis);
  bool alongOtherAxis = vertical_ != (axis == 1);
  auto scaleOf = [&](Object& c) { return UseScale(axis) ? c.transform().localScale()[axis] : 1.0f; };

  if (alongOtherAxis) {
    float inner = size - Padding(axis);
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
      Object& child = *children[i];
      Sizes s = ChildSizes(child, axis);
      float scale = scaleOf(child);
      // With size 200, inner 180, minimum 50 and preferred 100, the child gets 100, or 180 if it
      // is flexible. The minimum holds even where it overflows the rectangle.
      float required =
          std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : std::max(s.min, s.preferred));
      float start = StartOffset(axis, required * scale);
      if (Control(axis)) {
        SetChildAlongAxis(child, i, axis, start, required, scale);
      } else {
        float offsetInCell = (required - child.rectTransform()->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(child, i, axis, start + offsetInCell, -1, scale);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexibleMultiplier = 0;
  float surplus = size - LayoutPreferredSize(axis);
  // With spare room and nothing flexible, the whole block moves by the alignment; StartOffset adds
  // the padding itself, so it is taken off the size passed. Otherwise 60 spare over a flexible
  // total of 3 gives 20 per unit.
  if (surplus > 0) {
    if (LayoutFlexibleSize(axis) == 0)
      pos = StartOffset(axis, LayoutPreferredSize(axis) - Padding(axis));
    else if (LayoutFlexibleSize(axis) > 0)
      flexibleMultiplier = surplus / LayoutFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // Between the two totals every child grows by the same fraction: 100 and 200 in a size of 150
  // give 0.5. Equal totals would divide by zero.
  if (LayoutMinSize(axis) != LayoutPreferredSize(axis))
    minMaxLerp = std::clamp((size - LayoutMinSize(axis)) / (LayoutPreferredSize(axis) - LayoutMinSize(axis)),
                            0.0f, 1.0f);

  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    Object& child = *children[i];
    Sizes s = ChildSizes(child, axis);
    float scale = scaleOf(child);
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
    if (Control(axis)) {
      SetChildAlongAxis(child, i, axis, pos, childSize, scale);
    } else {
      float offsetInCell = (childSize - child.rectTransform()->sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(child, i, axis, pos + offsetInCell, -1, scale);
    }
    pos += childSize * scale + spacing;
  }
}

}  // namespace engine
