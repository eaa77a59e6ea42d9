/*
 * Registers itself as a layout component when enabled, and on SetLayout resizes its own rectangle
 * along one axis to the measured size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ContentSizeFitter::OnEnable() { UiSystem::Get().AddLayoutComponent(*this); }

void ContentSizeFitter::SetLayout(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  RectTransform* rt = rectTransform();
  if (mode == FitMode::Unconstrained || !rt) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                        : LayoutUtility::GetPreferredSize(gameObject(), axis);
  // A size that already fits is not written again, so a settled layout stays untouched.
  if (rt->size()[axis] == size) return;
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
