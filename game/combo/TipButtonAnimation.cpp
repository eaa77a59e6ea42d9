#include "game/combo/TipButtonAnimation.h"

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelManager.h"

namespace game {
namespace {

int LevelNumber() { return LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 1; }

}  // namespace

TipButtonAnimation* TipButtonAnimation::Instance() {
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
  if (t.localScale().x != 0) t.SetLocalScale({1, 1, 1});
  engine::Ref<engine::Object> button = playTransform;
  // Written only while the button shows: a mode that hides it (scale 0) keeps it hidden.
  engine::Tween pulse = engine::Tweens::Float(1, kPulseScale, kPulseTime,
                                              [button](float s) {
                                                engine::Object* b = button.Get();
                                                if (!b || b->transform().localScale().x == 0) return;
                                                b->transform().SetLocalScale({s, s, s});
                                              })
                            .SetTarget(t)
                            .SetEase(engine::Ease::InOutSine)
                            .SetLoops(-1, engine::LoopType::Yoyo);
  _tweenList.push_back(pulse);
}

void TipButtonAnimation::ClearTweenList() {
  for (engine::Tween& tween : _tweenList) tween.Kill();
  ClosedAnimation(_lampPropCtrl.button.Get(), _lampPropCtrl.showLevel);
  ClosedAnimation(_hammerProp.button.Get(), _hammerProp.showLevel);
  _tweenList.clear();
}

void TipButtonAnimation::ClosedAnimation(engine::Object* playTransform, int unlockLevel) {
  if (!playTransform || LevelNumber() < unlockLevel) return;
  // A hidden button stays hidden.
  if (playTransform->transform().localScale().x == 0) return;
  engine::Tweens::Scale(playTransform->transform(), 1.0f, kBackTime);
}

}  // namespace game
