/*
 * Tests points and rays against a circle directly in world space, using the centre and radius
 * derived from the transform on each call. The border counts as inside.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

float CircleCollider2D::worldRadius() const {
  const Vector3 scale = transform().lossyScale();
  return radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
}

Vector2 CircleCollider2D::worldCenter() const {
  const Vector3 c = transform().TransformPoint(Vector3(offset(), 0));
  return {c.x, c.y};
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
  const float r = worldRadius();
  // Also false for a NaN radius.
  if (!(r > 0)) return false;  // a circle scaled to nothing is not touchable
  const Vector2 d = point - worldCenter();
  return glm::dot(d, d) <= r * r;
}

std::optional<float> CircleCollider2D::Cast(Vector2 origin, Vector2 unitDirection, float maxDistance) const {
  const float r = worldRadius();
  if (!(r > 0)) return std::nullopt;
  const Vector2 m = origin - worldCenter();
  const float c = glm::dot(m, m) - r * r;
  if (c <= 0) return 0.0f;
  const float b = glm::dot(m, unitDirection);
  if (b > 0) return std::nullopt;  // outside and pointing away
  // The usual quadratic without its leading factor, so unitDirection must have length 1. Starting
  // 5 left of the centre with radius 3: c 16, b -5, disc 9, t 2.
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  return std::max(t, 0.0f);
}

}  // namespace engine
