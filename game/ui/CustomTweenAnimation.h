#pragma once
// The shop icon's endless wobble: from rotation none to 7 degrees about Z over 2.5 s, each cycle
// starting again from none, eased by the scene's curve. Runs from the icon's start until it is
// destroyed; RestartAnimation replaces the running wobble with a fresh one.
#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace game {

class CustomTweenAnimation : public engine::Component {
 public:
  static constexpr float kCycleTime = 2.5f;
  static constexpr float kAngle = 7;

  engine::AnimationCurve customCurve;  // scene value: the ease of one cycle
  engine::Tween _loopingTween;

  void RestartAnimation();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeAndPlayAnimation();
  engine::Tween CreateLoopingTween();
  void StopAnimation();
};

}  // namespace game
