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

  // Frames are counted by the Input-phase step; the queue is applied once per counted frame.
  long long frame = 0;
  long long appliedFrame = -1;
  void Sync() {
    if (appliedFrame == frame) return;
    appliedFrame = frame;
    input.ApplyFrame();
  }

  // The current engine's slot, or null without an engine. Find never creates one.
  static InputSlot* Get();
  static InputSlot* Find();
};

}  // namespace engine
