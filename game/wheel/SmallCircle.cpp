/*
 * Drives the looks and touch area of one wheel letter. Awake finds the parts and subscribes to two
 * broadcasts, so the touch radius and the collider's switch change on the wheel's letters
 * together, without the sender knowing them. Selection goes through ChangeColor for the lasting
 * look and ShowRing for the short pulse.
 */
#include "game/wheel/SmallCircle.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/events/MyEventCenter.h"
#include "game/theme/ThemeMessage.h"

namespace game {
namespace {

engine::Color ThemeColor() {
  return ThemeMessage::Instance ? ThemeMessage::Instance->color : engine::Color::White();
}

}  // namespace

void SmallCircle::Awake() {
  _text = GetComponentInChildren<engine::TextMesh>(true);
  _circleCollider2D = GetComponent<engine::CircleCollider2D>();
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (ring) _ringSprite = ring->GetComponent<engine::SpriteRenderer>();
  // Kept for the disc and for the ring's first tint in Start; ShowRing asks for the theme colour
  // afresh.
  _color = ThemeColor();
  MyEventCenter::AddListener(MyEventType::ChangeCircleColliderRadius,
                             CallBack<bool>::From<&SmallCircle::ChangeCircleColliderRadius>(this));
  MyEventCenter::AddListener(MyEventType::SmallCircleColliderSwitch,
                             CallBack<bool>::From<&SmallCircle::ColliderSwitch>(this));
}

void SmallCircle::Start() {
  if (_ringSprite) _ringSprite->color = _color;
}

void SmallCircle::OnDestroy() {
  // Each removal names the same event and method as its AddListener in Awake, so no broadcast
  // reaches a destroyed letter.
  MyEventCenter::RemoveListener(MyEventType::ChangeCircleColliderRadius,
                                CallBack<bool>::From<&SmallCircle::ChangeCircleColliderRadius>(this));
  MyEventCenter::RemoveListener(MyEventType::SmallCircleColliderSwitch,
                                CallBack<bool>::From<&SmallCircle::ColliderSwitch>(this));
}

void SmallCircle::ChangeLetter(const std::string& letter) {
  myLetter = letter;
  if (_text) {
    _text->text = letter;
    _text->gameObject().SetName(letter);
  }
}

void SmallCircle::ChangeColor(bool isShow) {
  if (_text) _text->color = isShow ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1);
  // The plain look makes the disc fully transparent and leaves the renderer on.
  if (_spriteRenderer) _spriteRenderer->color = isShow ? _color : engine::Color(0, 0, 0, 0);
}

void SmallCircle::ShowRing() {
  // Comes before the ring test, so a letter without a ring still stops gliding.
  engine::Tweens::Kill(transform());
  if (!ring) return;
  // A pulse started again before the last one ended must not be cut short by the old fade.
  engine::Tweens::Kill(ring->transform());
  if (_ringSprite) engine::Tweens::Kill(*_ringSprite);

  ring->SetActive(true);
  // Also restores the opacity, which an earlier pulse may have left as low as kRingEndAlpha.
  if (_ringSprite) _ringSprite->color = ThemeColor();
  ring->transform().SetLocalScale({kRingStartScale, kRingStartScale, 1});
  engine::Tweens::Scale(ring->transform(), kRingEndScale, kRingDuration);
  if (engine::SpriteRenderer* sprite = _ringSprite.Get()) {
    // The completion holds a reference to the ring object and tests it, since the ring may be gone
    // when the fade ends.
    engine::Ref<engine::Object> ringObject = ring;
    engine::Tweens::Alpha(
        *sprite, [sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; },
        kRingEndAlpha, kRingDuration)
        .OnComplete([ringObject] {
          if (ringObject) ringObject->SetActive(false);
        });
  }
}

void SmallCircle::ChangeCircleColliderRadius(bool isBig) {
  if (_circleCollider2D) _circleCollider2D->SetRadius(isBig ? kBigRadius : kSmallRadius);
}

void SmallCircle::ColliderSwitch(bool isOpen) {
  // The shuffle button sends false on its press and true on its release, so no letter reacts while
  // it is held.
  if (_circleCollider2D) _circleCollider2D->SetEnabled(isOpen);
}

}  // namespace game
