#pragma once
// Internal to engine/input: each engine's input and screen state, made on first use.
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"

namespace engine {

struct InputSlot {
  InputState input;
  int screenWidth = Screen::kDesignWidth;
  int screenHeight = Screen::kDesignHeight;
  ScreenOrientation orientation = ScreenOrientation::Portrait;

  // The queue is applied once per engine frame, at the first read of the frame or in the
  // Input phase, whichever comes first, so every reader of a frame sees the same state.
  int appliedFrame = -1;
  void Sync();

  // The current engine's slot, or null without an engine. Find never creates one.
  static InputSlot* Get();
  static InputSlot* Find();
};

}  // namespace engine
