#pragma once
// The star flight from a found word's last cell to the progress ball: a pool of star icons, made
// once, shown and hidden as they fly. Flights that overlap each take their own free icons.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"

namespace game {

class StarIconMoveAnimation : public engine::Component {
 public:
  static constexpr float kStartDelay = 0.3f;
  static constexpr float kStarGap = 0.05f;

  // The scene's star flight, set when its object is created; null without one.
  static StarIconMoveAnimation* Initialized() { return _iconMoveAnimation.Get(); }

  // Scene values.
  int _conPoolNum = 0;
  engine::Template _icon;
  engine::AnimationCurve _moveAnimationCurve;
  float _moveTime = 0.5f;
  float _colorTime = 0.2f;

  std::vector<engine::Ref<engine::Object>> _iconTransformList;  // the pool, children of this object

  // Sends up to `num` stars from the target to the ball; onComplete when the last one arrives.
  void MoveToTarget(engine::Transform& targetTransform, int num, std::function<void()> onComplete);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayListEffect(engine::Ref<engine::Object> target, int num,
                                 std::function<void()> onComplete);

  engine::RoutineHandle _handle;
  std::vector<bool> _busy;  // an icon some flight is using

  inline static engine::Ref<StarIconMoveAnimation> _iconMoveAnimation;
};

}  // namespace game
