#pragma once
// A rectangle of `size` local units centred on the offset. It turns, scales and shears with the
// object's transform in the x-y plane.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = {size.x < 0 ? 0 : size.x, size.y < 0 ? 0 : size.y}; }

  Vector2 worldCenter() const override;
  bool OverlapPoint(Vector2 point) const override;
  std::optional<float> Cast(Vector2 origin, Vector2 unitDirection, float maxDistance) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
