#pragma once
// A circle of `radius` local units around the offset. A scaled object keeps a circle: its world
// radius is the radius times the larger of the absolute x and y scales.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius < 0 ? 0 : radius; }
  float worldRadius() const;

  Vector2 worldCenter() const override;
  bool OverlapPoint(Vector2 point) const override;
  std::optional<float> Cast(Vector2 origin, Vector2 unitDirection, float maxDistance) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
