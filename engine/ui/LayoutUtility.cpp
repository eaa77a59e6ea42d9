/*
 * Answers size queries about an object by asking its enabled layout components and keeping the
 * answer of the highest priority, and collects the children that take part in layout. The three
 * size getters share one selection loop and differ in the lambda they pass. Nothing is cached, so
 * a call walks the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <functional>

#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

float Property(const Object& object, float fallback, const std::function<float(const ILayoutElement&)>& get) {
  float result = fallback;
  int best = -1000000;
  for (const auto& c : object.components()) {
    if (!c->Alive() || !c->isActiveAndEnabled()) continue;
    auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (!element) continue;
    float value = get(*element);
    // A negative answer means no opinion and does not raise the priority bar: with -1 at priority
    // 5 and 40 at priority 1, the result is 40.
    if (value < 0) continue;
    int priority = element->LayoutPriority();
    if (priority > best) {
      result = value;
      best = priority;
    } else if (priority == best && value > result) {
      result = value;
    }
  }
  return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const Object& object, int axis) {
  return Property(object, 0, [axis](const ILayoutElement& e) { return e.LayoutMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const Object& object, int axis) {
  return Property(object, 0, [axis](const ILayoutElement& e) {
    // The larger value is taken within one component, so a minimum of 50 with a preferred size of
    // -1 still counts as 50.
    return std::max(e.LayoutMinSize(axis), e.LayoutPreferredSize(axis));
  });
}

float LayoutUtility::GetFlexibleSize(const Object& object, int axis) {
  return Property(object, 0, [axis](const ILayoutElement& e) { return e.LayoutFlexibleSize(axis); });
}

std::vector<Object*> LayoutUtility::LayoutChildren(const Object& parent) {
  std::vector<Object*> out;
  for (int i = 0; i < parent.childCount(); ++i) {
    Object& child = parent.GetChild(i);
    if (child.destroyed() || !child.activeInHierarchy() || !child.isUI()) continue;
    bool ignored = false;
    for (auto* e : child.GetComponents<LayoutElement>())
      if (e->enabled() && e->ignoreLayout) ignored = true;
    if (!ignored) out.push_back(&child);
  }
  return out;
}

}  // namespace engine
