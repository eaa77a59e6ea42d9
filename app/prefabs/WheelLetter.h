#pragma once
// The wheel's letter button template, a world object on the layer "SmallCircle":
//   root:     disc (SpriteRenderer, clear until selected), CircleCollider2D, SmallCircle
//   "Shadow", "Base": the white disc the letter stands on
//   "Ring":   the selection pulse (inactive)
//   "Letter": the letter (TextMesh); SmallCircle renames it after its letter
// Sizes are in the button's local units: its disc has radius 0.5, as the touch radius 0.4 / 0.6.
#include "engine/core/Object.h"

namespace app {

// Drawing order inside the wheel (sorting orders), shared with the wheel and the line segment.
namespace wheel_order {
inline constexpr int kPlate = 0;
inline constexpr int kShadow = 1;
inline constexpr int kBase = 2;
inline constexpr int kLine = 3;
inline constexpr int kDisc = 4;
inline constexpr int kRing = 5;
inline constexpr int kLetter = 6;
}  // namespace wheel_order

engine::Object& BuildWheelLetter(engine::Object* parent);

}  // namespace app
