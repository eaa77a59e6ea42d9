#include "game/swipe/PointerSteps.h"

#include <algorithm>
#include <cmath>

namespace game {

std::vector<engine::Vector2> PointerSteps::Along(const std::vector<engine::Vector2>& path, float maxStep) {
  if (path.empty() || !(maxStep > 0)) return path;
  // A pointer that jumped across the whole window in one frame still gives a bounded count.
  constexpr int kMostStepsPerLeg = 1024;
  std::vector<engine::Vector2> points{path.front()};
  for (size_t i = 1; i < path.size(); ++i) {
    const engine::Vector2 from = path[i - 1], to = path[i];
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    if (!std::isfinite(length)) {
      points.push_back(to);
      continue;
    }
    const int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, kMostStepsPerLeg);
    for (int s = 1; s < steps; ++s) points.push_back(from + (to - from) * (static_cast<float>(s) / steps));
    points.push_back(to);
  }
  return points;
}

}  // namespace game
