#pragma once
// The points at which the swipe looks for a letter in one frame. A quick drag moves the pointer
// far between two frames, past letters it never stops on: the path it took is walked in steps
// short enough that no letter lies between two of them.
#include <vector>

#include "engine/core/Math.h"

namespace game {

class PointerSteps {
 public:
  // Design pixels; well under the letters' narrow catch radius.
  static constexpr float kMaxStep = 12.0f;

  // The path's first point, then along each leg points at most `maxStep` apart that end exactly
  // on the leg's end point. An empty path gives no points; a non-positive step gives the path.
  static std::vector<engine::Vector2> Along(const std::vector<engine::Vector2>& path, float maxStep = kMaxStep);
};

}  // namespace game
