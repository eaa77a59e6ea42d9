/*
 * Sends pooled star icons from a target to the progress ball, one after another. Awake fills the
 * pool, and _busy marks by index which icons are in flight. Each MoveToTarget call starts its own
 * routine, which claims free icons, launches them with a gap and lets each tween's completion hide
 * its icon and release it. The star launched last carries the caller's callback.
 */
#include "game/combo/StarIconMoveAnimation.h"

#include <memory>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/combo/WaterWaveSpriteShaderController.h"

namespace game {

void StarIconMoveAnimation::Awake() {
  _iconMoveAnimation = this;
  if (!_icon) return;
  for (int i = 0; i < _conPoolNum; ++i) {
    engine::Object& icon = engine::Instantiate(_icon, &gameObject());
    icon.SetActive(false);
    _iconTransformList.emplace_back(&icon);
  }
  // Kept parallel to the pool: the same index names an icon and its flag.
  _busy.assign(_iconTransformList.size(), false);
}

void StarIconMoveAnimation::OnDestroy() {
  if (_handle) StopRoutine(_handle);
  // Cleared only while it still points here, so a newer instance that has already registered
  // stays.
  if (_iconMoveAnimation == this) _iconMoveAnimation.Reset();
}

void StarIconMoveAnimation::MoveToTarget(engine::Transform& targetTransform, int num,
                                         std::function<void()> onComplete) {
  // The previous flight is not stopped; overlapping ones are kept apart by _busy.
  _handle = StartRoutine(PlayListEffect(&targetTransform.gameObject(), num, std::move(onComplete)));
}

engine::Routine StarIconMoveAnimation::PlayListEffect(engine::Ref<engine::Object> target, int num,
                                                      std::function<void()> onComplete) {
  co_await engine::WaitForSeconds(kStartDelay);
  if (_iconTransformList.empty()) co_return;
  // This flight's icons: free ones only, so an earlier flight still running keeps its own.
  std::vector<size_t> mine;
  // A flight may get fewer stars than asked: with 5 icons, 3 of them busy and num 4, it flies 2.
  for (size_t i = 0; i < _iconTransformList.size() && static_cast<int>(mine.size()) < num; ++i)
    if (!_busy[i] && _iconTransformList[i]) mine.push_back(i);
  // All are claimed before the next wait, because another flight can run during the gaps and would
  // otherwise pick the same icons.
  for (size_t i : mine) _busy[i] = true;
  if (mine.empty()) {
    // Every star is in the air: the ball still fills when this flight would have ended.
    co_await engine::WaitForSeconds(_moveTime);
    if (onComplete) onComplete();
    co_return;
  }
  const int n = static_cast<int>(mine.size());
  engine::Ref<StarIconMoveAnimation> self = this;
  // Counting down makes k == 0 the last launch. As every star flies for _moveTime, it also lands
  // last: three stars leave at 0, 0.05 and 0.10, so with 0.5 of flight the callback comes at 0.60,
  // after the start delay.
  for (int k = n - 1; k >= 0; --k) {
    const size_t index = mine[static_cast<size_t>(k)];
    engine::Object* icon = _iconTransformList[index].Get();
    WaterWaveSpriteShaderController* ball = WaterWaveSpriteShaderController::Initialized();
    if (icon && target) {
      icon->SetActive(true);
      icon->transform().SetPosition(target->transform().position());
      // Read at launch, so the star does not follow a ball that moves later; without a ball it
      // stays at the target.
      const engine::Vector3 end = ball ? ball->transform().position() : icon->transform().position();
      engine::Ref<engine::Object> iconRef = icon;
      auto done = [self, index, iconRef, last = k == 0, onComplete] {
        if (engine::Object* i = iconRef.Get()) i->SetActive(false);
        if (StarIconMoveAnimation* s = self.Get(); s && index < s->_busy.size()) s->_busy[index] = false;
        if (last && onComplete) onComplete();
      };
      engine::Tween move = engine::Tweens::Move(icon->transform(), end, _moveTime);
      // An empty curve leaves the tween's own ease in place.
      if (_moveAnimationCurve.length() > 0) move.SetEase(_moveAnimationCurve);
      move.OnComplete(done);
      if (auto* image = icon->GetComponent<engine::Image>()) {
        engine::Color c = image->color;
        // A reused icon is still opaque from its last flight, so it is made transparent before
        // fading in.
        c.a = 0;
        image->color = c;
        engine::Tweens::Fade(*image, 1, _colorTime);
      }
    } else {
      // No tween will release this icon, so it is freed here, and the last star still reports to
      // the caller.
      _busy[index] = false;
      if (k == 0 && onComplete) onComplete();
    }
    if (k > 0) co_await engine::WaitForSeconds(kStarGap);
  }
}

}  // namespace game
