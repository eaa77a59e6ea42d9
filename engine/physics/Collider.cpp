/*
 * Intersects a local-space ray with a box or a sphere and returns the ray parameter of the first
 * contact. The direction may have any length, so results are multiples of it, not local distances.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace engine {

int Collider::layer() const { return gameObject().layer(); }

std::optional<float> BoxCollider::CastLocal(const Ray& local) const {
  // Slabs: the ray's parameter range inside each pair of faces, intersected.
  const Vector3 half = glm::abs(size) * 0.5f;
  // Starting at 0 gives 0 for an origin inside and rejects a box behind, whose leave is negative.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = local.origin[axis] - center[axis], d = local.direction[axis];
    // Parallel to these faces: dividing is pointless, and only an origin between them can hit.
    if (std::abs(d) < 1e-12f) {
      if (o < -half[axis] || o > half[axis]) return std::nullopt;
      continue;
    }
    float t0 = (-half[axis] - o) / d, t1 = (half[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

std::optional<float> SphereCollider::CastLocal(const Ray& local) const {
  const Vector3 o = local.origin - center;
  const float r = std::abs(radius);
  const float c = glm::dot(o, o) - r * r;
  if (c <= 0) return 0.0f;
  const float a = glm::dot(local.direction, local.direction);
  if (a < 1e-24f) return std::nullopt;
  const float b = glm::dot(o, local.direction);
  const float disc = b * b - a * c;
  if (disc < 0 || b > 0) return std::nullopt;  // misses, or the sphere lies behind
  // The smaller root is the near side. From z -3 with direction z 2 and radius 1: a 4, b -6, c 8,
  // so t is 1.
  return (-b - std::sqrt(disc)) / a;
}

}  // namespace engine
