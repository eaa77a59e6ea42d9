/*
 * Spends a hint, or its price, to reveal a letter. UseLampProp checks that the button can be used,
 * that the board has a letter to reveal and that Pay succeeds, in that order, and only then
 * updates the badge, reveals the letter and plays the feedback.
 */
#include "game/boosters/LampPropCtrl.h"

#include "engine/tween/Tweens.h"
#include "game/audio/SFXManager.h"
#include "game/audio/VibratorManager.h"
#include "game/board/MapCtrl.h"
#include "game/economy/PropManager.h"
#include "game/events/MyEventCenter.h"

namespace game {

int LampPropCtrl::Stock() const { return PropManager::Instance ? PropManager::Instance->HintNum() : 0; }
void LampPropCtrl::Stock(int value) {
  if (PropManager::Instance) PropManager::Instance->HintNum(value);
}

void LampPropCtrl::Awake() {
  Instance = this;
  PropButton::Awake();
  if (_button) _button->onClick.AddListener(this, &LampPropCtrl::UseLampProp);
  MyEventCenter::AddListener(MyEventType::PropSwitch, CallBack<bool>::From<&PropButton::PropSwitch>(this));
}

void LampPropCtrl::OnDestroy() {
  MyEventCenter::RemoveListener(MyEventType::PropSwitch, CallBack<bool>::From<&PropButton::PropSwitch>(this));
  engine::Tweens::Kill(transform());
}

// Null when no board is set, which the tap treats like a board with nothing to reveal.
MapCtrl* LampPropCtrl::Board() const { return squares ? squares->GetComponent<MapCtrl>() : nullptr; }

void LampPropCtrl::AddLampNum(int num) {
  Stock(Stock() + num);
  WriteStock();
}

void LampPropCtrl::UseLampProp() {
  if (!CanUse(kGuideName)) return;
  MapCtrl* map = Board();
  // Nothing left to reveal (or a cell without a letter): nothing is paid.
  if (!map || map->CountUnshowedLetters() == 0) {
    if (map) map->FindUnshowedLetter();
    return;
  }
  // The last check, because it takes the payment: a refusal placed after it would charge the
  // player for nothing.
  if (!Pay()) return;
  GemShow();
  map->ShowRandomLetter();
  map->FindUnshowedLetter();
  SFXManager::Play(kUsedSound);
  VibratorManager::Trigger(HapticTypes::HeavyImpact);
}

}  // namespace game
