#pragma once
// The spelled-word strip's letter tile: its own canvas drawn above the board while it is in the
// strip and in flight, a background (clear until it flies), a ring and sparks for its landing, and
// two text layers with the letter.
#include "engine/core/Object.h"

namespace app {

inline constexpr float kTextBoxSize = 120;  // a cell 240 wide shows it at scale 2

// Children in order: Background, Ring, Shadow (second text layer), Letter (first text layer),
// Sparks. The root carries the Canvas and the TextBox.
engine::Object& BuildTextBox(engine::Object* parent);

}  // namespace app
