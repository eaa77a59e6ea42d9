#pragma once
// 3D ray casts over the current engine's colliders that are enabled on active objects.
#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Ray.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point{0, 0, 0};
  float distance = 0;  // from the ray's origin, in world units
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Every collider the ray touches within maxDistance, in the colliders' creation order (callers
  // that want the nearest sort by distance). An origin inside a shape is a hit at the origin.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
