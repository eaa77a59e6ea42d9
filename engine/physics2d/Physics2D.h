#pragma once
// 2D queries over the current engine's colliders that are enabled on active objects.
//
// An origin inside colliders is a hit at the origin with distance 0; when it is inside several,
// the one whose centre is nearest to it wins (an orthographic camera's ray is a point test, and
// overlapping touch areas go to the closest). Otherwise the first collider the ray enters wins.
// Ties go to the collider created first. A zero direction is a point test.
#include <limits>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Physics2D {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers);
  // Every collider the ray touches, nearest first (containing ones first, nearest centre first).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
  // The collider containing the point (nearest centre first), or null.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
