#pragma once
// Internal to engine/input: each engine's input and screen state, an engine service.
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"

namespace engine {

class Engine;

struct InputSlot {
  explicit InputSlot(Engine& engine);  // hooks Sync into the engine's Input phase

  InputState input;
  int screenWidth = Screen::kDesignWidth;
  int screenHeight = Screen::kDesignHeight;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int pointerHolds = 0;  // top-most layers holding the pointer (PointerHold)

  // The queue is applied once per engine frame, at the first read of the frame or in the
  // Input phase, whichever comes first, so every reader of a frame sees the same state.
  int appliedFrame = -1;
  void Sync();

  // The current engine's slot, or null without an engine. Find never creates one.
  static InputSlot* Get();
  static InputSlot* Find();
};

}  // namespace engine
