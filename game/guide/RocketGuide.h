#pragma once
// The rocket lesson: its own button launches the first volley (the rocket control listens to
// it) and closes the lesson; the shuffle button's collider is off while it is open, on again
// whenever it is switched off. Set up on every opening.
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "game/guide/Guide.h"

namespace game {

class RocketGuide : public Guide {
 public:
  engine::Ref<engine::Collider2D> randomButton;  // scene value: the shuffle button's collider

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
