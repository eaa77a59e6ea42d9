#pragma once
// The result of a 2D ray cast: the collider hit (null for none), where and how far along the ray.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point{0, 0};
  float distance = 0;

  explicit operator bool() const { return static_cast<bool>(collider); }
  // The hit collider's transform; null for no hit.
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

}  // namespace engine
