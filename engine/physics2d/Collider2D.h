#pragma once
// Collider2D: a 2D shape on an object, found by the physics queries while it is enabled and its
// object is active. Shapes live in the object's local space and follow its transform.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
 public:
  // Shape offset in the object's local space.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  // Kept for the game's sake; queries find triggers as they find solid colliders.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  // The layer of the attached object.
  int layer() const;

  // World-space shape, read from the transform at the moment of the call.
  virtual Vector2 worldCenter() const = 0;
  virtual bool OverlapPoint(Vector2 point) const = 0;
  // Distance along a unit direction to where a ray from origin first touches the shape: 0 when the
  // origin is inside, none when it misses within maxDistance.
  virtual std::optional<float> Cast(Vector2 origin, Vector2 unitDirection, float maxDistance) const = 0;

 private:
  Vector2 offset_{0, 0};
  bool isTrigger_ = false;
};

}  // namespace engine
