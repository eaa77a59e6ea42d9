#pragma once
// The star flight from a found word's last cell to the progress ball, as the strip calls it. This
// is the interface the flight's own work fills in; until then no star flies and the completion
// never runs.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class StarIconMoveAnimation : public engine::Component {
 public:
  // The scene's star flight, set when its object is created; null without one.
  static StarIconMoveAnimation* Initialized() { return _iconMoveAnimation.Get(); }

  // Sends up to `num` stars from the target to the ball; onComplete when the last one arrives.
  virtual void MoveToTarget(engine::Transform& targetTransform, int num, std::function<void()> onComplete) {
    (void)targetTransform;
    (void)num;
    (void)onComplete;
  }

 protected:
  void Awake() override { _iconMoveAnimation = this; }

 private:
  inline static engine::Ref<StarIconMoveAnimation> _iconMoveAnimation;
};

}  // namespace game
