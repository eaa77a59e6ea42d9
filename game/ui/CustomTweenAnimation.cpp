/*
 * Holds one endless rotation tween in _loopingTween; start and restart share the same kill, create
 * and play sequence, and destruction kills the tween.
 */
#include "game/ui/CustomTweenAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void CustomTweenAnimation::RestartAnimation() { InitializeAndPlayAnimation(); }

void CustomTweenAnimation::Start() { InitializeAndPlayAnimation(); }

void CustomTweenAnimation::OnDestroy() { StopAnimation(); }

void CustomTweenAnimation::InitializeAndPlayAnimation() {
  // Without this, a restart would leave the old endless tween turning the same transform beside
  // the new one.
  _loopingTween.Kill();
  _loopingTween = CreateLoopingTween();
  _loopingTween.Play();
}

engine::Tween CustomTweenAnimation::CreateLoopingTween() {
  // Reset before the tween is made, so a restart at, say, 4 degrees begins again from 0.
  transform().SetLocalEulerAngles({0, 0, 0});
  engine::Tween tween = engine::Tweens::LocalRotate(transform(), {0, 0, kAngle}, kCycleTime);
  tween.SetLoops(-1, engine::LoopType::Restart);
  if (customCurve.length() > 0) tween.SetEase(customCurve);  // a curve without keys would hold still
  return tween;
}

void CustomTweenAnimation::StopAnimation() {
  _loopingTween.Kill();
  _loopingTween = {};
}

}  // namespace game
