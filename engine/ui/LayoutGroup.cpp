/*
 * Holds what the concrete groups share: the size totals, the alignment arithmetic and the writing
 * of children. A group stores its totals with SetTotals, gets a block's start from StartOffset and
 * passes each child to SetChildAlongAxis, which remembers its results per child index and axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutGroup::OnEnable() {
  // Children may have been moved while the group was off, so old records must not suppress the
  // first write.
  SetDirty();
  UiSystem::Get().AddLayoutComponent(*this);
}

std::vector<Object*> LayoutGroup::Children() const { return LayoutUtility::LayoutChildren(gameObject()); }

Vector2 LayoutGroup::RectSize() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->size() : Vector2(0, 0);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  // Anchors count row by row in threes: value 5 gives 1 across and 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float surplus = RectSize()[axis] - required;
  // Size 200, padding 10 on both sides and a block of 100 leave 80; centred, the block starts at
  // 10 + 40 = 50.
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Object& child, int index, int axis, float pos, float size,
                                    float scaleFactor) {
  RectTransform* rt = child.rectTransform();
  if (!rt) return;
  if (size < 0) size = rt->sizeDelta()[axis];
  float pivot = rt->pivot()[axis];
  // pos runs down from the top but anchored y runs up, hence the minus: pos 10, size 40 and pivot
  // 0.5 give -30.
  float anchored = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;

  if (static_cast<int>(written_.size()) <= index) written_.resize(index + 1);
  Written& w = written_[index];
  // Another child at this index makes the record void for both axes.
  if (w.child.Get() != &child) w = Written{Ref<Object>(&child)};
  bool anchoredTopLeft = rt->anchorMin() == Vector2(0, 1) && rt->anchorMax() == Vector2(0, 1);
  if (anchoredTopLeft && w.valid[axis] && w.pos[axis] == anchored && w.size[axis] == size) return;
  w.valid[axis] = true;
  w.pos[axis] = anchored;
  w.size[axis] = size;

  rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  Vector2 sd = rt->sizeDelta();
  sd[axis] = size;
  rt->SetSizeDelta(sd);
  Vector2 ap = rt->anchoredPosition();
  ap[axis] = anchored;
  rt->SetAnchoredPosition(ap);
}

}  // namespace engine
