#pragma once
// Collider: a 3D shape on an object, found by the 3D ray casts while it is enabled and its object
// is active. Shapes live in the object's local space and follow its transform (position, rotation
// and scale, read at the moment of the query).
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider : public Component {
 public:
  // The shape's centre in the object's local space.
  Vector3 center = {0, 0, 0};

  // The layer of the attached object.
  int layer() const;
  // Where a ray in the object's local space (direction not normalised) first meets the shape, as
  // the ray parameter (0 when the origin is inside); none when it misses.
  virtual std::optional<float> CastLocal(const Ray& local) const = 0;
};

// An axis-aligned box in local space.
class BoxCollider : public Collider {
 public:
  Vector3 size = {1, 1, 1};
  std::optional<float> CastLocal(const Ray& local) const override;
};

// A sphere in local space (scaled with the object, so a non-uniform scale makes an ellipsoid).
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  std::optional<float> CastLocal(const Ray& local) const override;
};

}  // namespace engine
