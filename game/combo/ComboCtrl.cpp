/*
 * Shows one short-lived slogan popup per call of Show, which instantiates it, picks the slogan and
 * sound for the streak, and sets its drawing order. OnEnable builds the whole animation as a
 * single sequence whose last step destroys the object. While alive, the popup listens for the
 * event that drops its own sorting, and OnDisable undoes both the listener and the sequence.
 */
#include "game/combo/ComboCtrl.h"

#include <utility>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/events/MyEventCenter.h"
#include "game/theme/ThemeMessage.h"

namespace game {

ComboCtrl::TipSpriteType ComboCtrl::TierOf(int streak) {
  if (streak >= 4) return TipSpriteType::unbelievable;
  if (streak >= 1) return static_cast<TipSpriteType>(streak - 1);
  return TipSpriteType::good;
}

ComboCtrl* ComboCtrl::Show(const engine::Template& combo, engine::Object* parent, int streak, bool onTop) {
  if (!combo) return nullptr;
  auto* popup = engine::Instantiate(combo, parent).GetComponent<ComboCtrl>();
  if (!popup) return nullptr;
  popup->ChangeSlogan(TierOf(streak));
  popup->gameObject().SetSiblingIndex(kSiblingIndex);
  // Uses the same step as the event, so a popup created after the play screen was covered starts
  // out in the state the event would have given it.
  if (!onTop) popup->CloseCanvasOverLayer();
  return popup;
}

void ComboCtrl::Awake() {
  _listening = true;
  MyEventCenter::AddListener(MyEventType::CloseCanvasOverLayer,
                             CallBack<>::From<&ComboCtrl::CloseCanvasOverLayer>(this));
}

void ComboCtrl::OnEnable() {
  _rectTransform = rectTransform();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!_rectTransform) return;
  // Transparent and at kStartY is the state the entry tweens lead away from, so it is set before
  // they are built.
  if (_canvasGroup) _canvasGroup->alpha = 0;
  _rectTransform->SetAnchoredPosition({0, kStartY});
  if (ribbon && ThemeMessage::Instance) ribbon->color = ThemeMessage::Instance->color;
  _sequence = engine::Sequence::Create();
  _sequence.Insert(0, engine::Tweens::AnchorPosY(*_rectTransform, kShownY, kMoveTime));
  if (_canvasGroup) _sequence.Insert(0, engine::Tweens::Fade(*_canvasGroup, 1, kMoveTime));
  // The exit starts at 0.3 + 1 = 1.3 seconds: Y goes from -180 to -80 by 0.3, rests, then moves on
  // to 20 by 1.6, when the callback destroys the popup.
  const float out = kMoveTime + kStayTime;
  _sequence.Insert(out, engine::Tweens::AnchorPosY(*_rectTransform, kEndY, kMoveTime));
  if (_canvasGroup) _sequence.Insert(out, engine::Tweens::Fade(*_canvasGroup, 0, kMoveTime));
  _sequence.InsertCallback(out + kMoveTime, [this] { engine::Object::Destroy(&gameObject()); });
  // The callback above captures a plain this, so the sequence must not outlive the popup; the link
  // and the Kill in OnDisable both see to that.
  _sequence.SetLink(*this);
}

void ComboCtrl::OnDisable() {
  transform().SetLocalScale({0, 0, 0});
  _sequence.Kill();
  // Registered once, when created: a second disable has nothing to remove.
  if (!std::exchange(_listening, false)) return;
  MyEventCenter::RemoveListener(MyEventType::CloseCanvasOverLayer,
                                CallBack<>::From<&ComboCtrl::CloseCanvasOverLayer>(this));
}

void ComboCtrl::OnDestroy() { engine::Tweens::Kill(transform()); }

void ComboCtrl::ChangeSlogan(TipSpriteType type) {
  const int tier = static_cast<int>(type);
  if (sloganImage) {
    // The order must match the values of TipSpriteType, because the tier is used directly as the
    // index. A value outside 0 to 3 keeps the old picture and plays no sound.
    const engine::SpritePtr pictures[] = {good, great, amazing, unbelievable};
    if (tier >= 0 && tier <= 3) sloganImage->sprite = pictures[tier];
    // Comes after the sprite change, since the size is taken from the sprite.
    sloganImage->SetNativeSize();
  }
  if (tier >= 0 && tier <= 3)
    if (SFXManager* sfx = SFXManager::Instance.Get()) sfx->PlayComboSound(tier);
}

void ComboCtrl::CloseCanvasOverLayer() {
  if (auto* canvas = GetComponent<engine::Canvas>()) {
    // Without the override the popup sorts with its parent canvas again, so a panel above that
    // canvas can cover it.
    canvas->overrideSorting = false;
    canvas->sortingOrder = 0;
  }
}

}  // namespace game
