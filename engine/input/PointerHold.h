#pragma once
// A top-most layer (an advertisement shown over the game) may hold the pointer. While it is held,
// Input's button and touch reads see nothing pressed, so no UI element, collider or swipe under the
// layer reacts; the holder reads the real pointer here. Keys are not held. Per engine.
#include "engine/core/Math.h"

namespace engine {

class PointerHold {
 public:
  // Holds nest: the pointer is free again once every holder has released it.
  static void Acquire();
  static void Release();
  static bool held();

  // The real pointer, as Input would report it without the hold.
  static bool Down();
  static bool Pressed();
  static bool Up();
  static Vector2 Position();
};

}  // namespace engine
