/*
 * Folds the settings of the enabled groups on an object and its parents into one answer, walking
 * upwards on every query. With no groups, alpha is 1 and both flags are true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {
namespace {

// Visits the enabled groups from the object upwards, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const Object& object, F&& visit) {
  for (const Object* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      visit(*g);
      // Only noted here, so that other groups on the same object still count before the walk ends.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const Object& object) {
  float a = 1;
  // Clamped before multiplying, so an alpha of 3 above one of 0.5 gives 0.5, not 1.5.
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::InteractableAt(const Object& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Object& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
