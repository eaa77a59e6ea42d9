/*
 * Makes the hint and hammer buttons pulse and later brings them back to normal size. PlayAnimation
 * starts one endless scale tween per unlocked button and keeps it in _tweenList; ClearTweenList
 * kills those and eases each button back to 1. Each tween here writes through ScaleWhileShown, so
 * none of them can bring a hidden button into view.
 */
#include "game/combo/TipButtonAnimation.h"

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelManager.h"

namespace game {
namespace {

int LevelNumber() { return LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 1; }

// A scale tween that writes only while the button shows: a mode that hides it (scale 0, the hammer
// while it is in use) keeps it hidden.
engine::Tween ScaleWhileShown(engine::Object& button, float from, float to, float seconds) {
  engine::Ref<engine::Object> ref = &button;
  return engine::Tweens::Float(from, to, seconds,
                               [ref](float s) {
                                 engine::Object* b = ref.Get();
                                 // The exact comparison works because the pulse itself stays
                                 // between 1 and 1.1 and never writes 0. The tween keeps running
                                 // meanwhile, so a button that reappears joins the pulse at its
                                 // next update.
                                 if (!b || b->transform().localScale().x == 0) return;
                                 b->transform().SetLocalScale({s, s, s});
                               })
      .SetTarget(button.transform());
}

}  // namespace

TipButtonAnimation* TipButtonAnimation::Instance() {
  // The search repeats whenever the Ref is empty, for example after the earlier instance was
  // destroyed.
  if (!_tipButtonAnimation) _tipButtonAnimation = engine::Object::FindObjectOfType<TipButtonAnimation>();
  return _tipButtonAnimation.Get();
}

void TipButtonAnimation::PlayAnimation() {
  BreathingAnimation(_lampPropCtrl.button.Get(), _lampPropCtrl.showLevel);
  BreathingAnimation(_hammerProp.button.Get(), _hammerProp.showLevel);
}

void TipButtonAnimation::BreathingAnimation(engine::Object* playTransform, int unlockLevel) {
  if (!playTransform || LevelNumber() < unlockLevel) return;
  engine::Transform& t = playTransform->transform();
  // Starts the pulse from full size, but leaves a scale of 0 alone, as that means hidden.
  if (t.localScale().x != 0) t.SetLocalScale({1, 1, 1});
  // One second up to 1.1 and one back, without end; only the stored handle stops it.
  engine::Tween pulse = ScaleWhileShown(*playTransform, 1, kPulseScale, kPulseTime)
                            .SetEase(engine::Ease::InOutSine)
                            .SetLoops(-1, engine::LoopType::Yoyo);
  _tweenList.push_back(pulse);
}

void TipButtonAnimation::ClearTweenList() {
  // The pulses must stop before the return tweens start, or both would write the same scale.
  for (engine::Tween& tween : _tweenList) tween.Kill();
  ClosedAnimation(_lampPropCtrl.button.Get(), _lampPropCtrl.showLevel);
  ClosedAnimation(_hammerProp.button.Get(), _hammerProp.showLevel);
  _tweenList.clear();
}

void TipButtonAnimation::ClosedAnimation(engine::Object* playTransform, int unlockLevel) {
  if (!playTransform || LevelNumber() < unlockLevel) return;
  // Eases from wherever the pulse stopped, say 1.06, to 1 in half a second. It ends by itself and
  // so is not stored.
  ScaleWhileShown(*playTransform, playTransform->transform().localScale().x, 1, kBackTime);
}

}  // namespace game
