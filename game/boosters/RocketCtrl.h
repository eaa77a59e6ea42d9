#pragma once
// One rocket of a volley: after its delay it flies a curved path into its board cell, nose first,
// and reveals the cell's letter on arrival. It stays under its own parent while it flies, so the
// cell gains no child (a child would count as a shown letter).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class RocketCtrl : public engine::Component {
 public:
  static constexpr int kPathPoints = 30;
  static constexpr float kFlyTime = 1.0f;
  static constexpr int kRocketSound = 14;

  engine::Ref<engine::Object> targetTransform;  // the cell to hit
  engine::Ref<engine::Object> midPos;           // the curve's control point
  float delayTime = 0;

  // Schedules the flight.
  void Init();
  void Fly();

  static engine::Vector3 Bezier_2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
  // The rotation (Euler degrees) that points the rocket's nose, its local up, from `from` to `to`.
  static engine::Vector3 FacingEuler(engine::Vector3 from, engine::Vector3 to);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Arrive();
};

}  // namespace game
