#pragma once
// CanvasGroup: alpha multiplies every graphic below it; interactable false makes the buttons below
// ignore the pointer; blocksRaycasts false lets the pointer pass through the graphics below it.
// ignoreParentGroups stops the groups above from counting for its subtree.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups on and above the object, up to the first that
  // ignores its parents.
  static float AlphaAt(const Object& object);
  // Whether every enabled group on and above the object (as above) is interactable / blocks.
  static bool InteractableAt(const Object& object);
  static bool BlocksRaycastsAt(const Object& object);
};

}  // namespace engine
