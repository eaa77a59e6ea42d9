/*
 * Tests points and rays against a rectangle by moving them into the object's local space, where
 * the sides are parallel to the axes. Point tests are casts of zero length, so both share the same
 * edge rules: a point on the border counts as inside.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The transform's x-y part: world = linear * local + translation, and its inverse.
struct Affine2D {
  glm::mat2 inverse{1.0f};
  Vector2 translation{0, 0};
  bool degenerate = false;
};

Affine2D ToLocal(const Transform& transform) {
  const Matrix4 m = transform.localToWorldMatrix();
  const glm::mat2 linear(m[0][0], m[0][1], m[1][0], m[1][1]);  // columns
  Affine2D a;
  a.translation = {m[3][0], m[3][1]};
  const float det = glm::determinant(linear);
  // Written as a negated comparison so that a NaN determinant also counts as degenerate.
  if (!(std::abs(det) > 1e-12f)) {
    a.degenerate = true;  // scaled flat: covers no area
    return a;
  }
  a.inverse = glm::inverse(linear);
  return a;
}

}  // namespace

Vector2 BoxCollider2D::worldCenter() const {
  const Vector3 c = transform().TransformPoint(Vector3(offset(), 0));
  return {c.x, c.y};
}

// With a zero direction both axes take the parallel branch in Cast, which leaves a plain bounds
// check.
bool BoxCollider2D::OverlapPoint(Vector2 point) const { return Cast(point, Vector2(0, 0), 0).has_value(); }

std::optional<float> BoxCollider2D::Cast(Vector2 origin, Vector2 unitDirection, float maxDistance) const {
  if (!(size_.x > 0 && size_.y > 0)) return std::nullopt;
  const Affine2D a = ToLocal(transform());
  if (a.degenerate) return std::nullopt;
  // A linear map keeps the ray parameter, so distances found locally are world distances.
  const Vector2 o = a.inverse * (origin - a.translation);
  // Not normalised again, which keeps t in world units: at scale 3 and size 2, a ray from x -9 has
  // o -3 and d 1/3, so t is 6.
  const Vector2 d = a.inverse * unitDirection;
  const Vector2 lo = offset() - size_ * 0.5f;
  const Vector2 hi = offset() + size_ * 0.5f;
  float tMin = 0;
  // Starting from the limit makes a box entered beyond maxDistance fail the same test as a miss.
  float tMax = maxDistance;
  for (int i = 0; i < 2; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

}  // namespace engine
