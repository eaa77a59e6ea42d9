#pragma once
// What a pointer handler is told: where the pointer is (design pixels), where it went down, and
// the objects involved in the press.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

struct PointerEventData {
  Vector2 position{0, 0};             // now
  Vector2 pressPosition{0, 0};        // at the press
  Vector2 delta{0, 0};                // since the previous frame
  int button = 0;                     // always 0: one pointer
  Ref<Object> pointerEnter;           // the object under the pointer (UI first, then world colliders)
  Ref<Object> pointerPress;           // the object whose handler took the press
  Ref<Object> rawPointerPress;        // the object that was under the pointer at the press
  Ref<Object> pointerCurrentRaycast;  // the object the last hit test found
  Vector3 worldPosition{0, 0, 0};     // the hit point, for world colliders
  bool eligibleForClick = false;
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
