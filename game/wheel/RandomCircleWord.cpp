#include "game/wheel/RandomCircleWord.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SFXManager.h"
#include "game/events/MyEventCenter.h"
#include "game/wheel/Circle.h"

namespace game {

void RandomCircleWord::Awake() {
  _collider2D = GetComponent<engine::Collider2D>();
  MyEventCenter::AddListener(MyEventType::LockRandomButton,
                             CallBack<>::From<&RandomCircleWord::LockRandomButton>(this));
  MyEventCenter::AddListener(MyEventType::UnlockRandomButton,
                             CallBack<>::From<&RandomCircleWord::UnlockRandomButton>(this));
}

void RandomCircleWord::OnDestroy() {
  MyEventCenter::RemoveListener(MyEventType::LockRandomButton,
                                CallBack<>::From<&RandomCircleWord::LockRandomButton>(this));
  MyEventCenter::RemoveListener(MyEventType::UnlockRandomButton,
                                CallBack<>::From<&RandomCircleWord::UnlockRandomButton>(this));
  engine::Tweens::Kill(transform());
}

void RandomCircleWord::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  // A locked button takes no press (its collider is off, so the pointer should not reach it).
  if (locked()) return;
  pressed_ = true;
  engine::Tweens::Scale(transform(), engine::Vector3(kPressedScale, kPressedScale, 0), kScaleDuration);
  MyEventCenter::Broadcast(MyEventType::SmallCircleColliderSwitch, false);
}

void RandomCircleWord::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  // The release counts even if the button was locked meanwhile: the letters' touch was switched
  // off by the press and must come back.
  if (!pressed_) return;
  pressed_ = false;
  SFXManager::Play(kShuffleSound);
  engine::Tweens::Scale(transform(), engine::Vector3(kRestScale, kRestScale, 0), kScaleDuration);
  if (circle) circle->RandomSortSmallCircle(true);
  MyEventCenter::Broadcast(MyEventType::SmallCircleColliderSwitch, true);
}

void RandomCircleWord::OnDisable() {
  // Switched off while held (the play screen closing): no release will come, so give the letters
  // their touch back and the button its size, without a shuffle.
  if (!pressed_) return;
  pressed_ = false;
  transform().SetLocalScale({kRestScale, kRestScale, 0});
  MyEventCenter::Broadcast(MyEventType::SmallCircleColliderSwitch, true);
}

void RandomCircleWord::LockRandomButton() {
  if (_collider2D) _collider2D->SetEnabled(false);
}

void RandomCircleWord::UnlockRandomButton() {
  if (_collider2D) _collider2D->SetEnabled(true);
}

}  // namespace game
