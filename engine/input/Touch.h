#pragma once
// One finger on the screen, as the frame sees it. Positions are design pixels.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Pointer ids: the mouse, or a finger id from the touch screen (any other value).
using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = -1;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  PointerId fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
