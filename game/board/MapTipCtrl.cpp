/*
 * Makes a board cell answer the hammer and reveals its letter on a tap. MapButtonSwitch and
 * CloseCanvasOverLayer reach it from Awake until OnDestroy; a tap sends UseHammer, on which
 * HammerProp pays and leaves hammer mode.
 */
#include "game/board/MapTipCtrl.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/board/MapCtrl.h"
#include "game/events/MyEventCenter.h"

namespace game {

void MapTipCtrl::Awake() {
  _button = GetComponent<engine::Button>();
  if (_button) _button->onClick.AddListener(this, &MapTipCtrl::OnButtonClick);
  MyEventCenter::AddListener(MyEventType::MapButtonSwitch,
                             CallBack<bool>::From<&MapTipCtrl::ButtonSwitch>(this));
  MyEventCenter::AddListener(MyEventType::CloseCanvasOverLayer,
                             CallBack<>::From<&MapTipCtrl::CloseTextCanvasOverLayer>(this));
}

void MapTipCtrl::OnDestroy() {
  MyEventCenter::RemoveListener(MyEventType::MapButtonSwitch,
                                CallBack<bool>::From<&MapTipCtrl::ButtonSwitch>(this));
  MyEventCenter::RemoveListener(MyEventType::CloseCanvasOverLayer,
                                CallBack<>::From<&MapTipCtrl::CloseTextCanvasOverLayer>(this));
}

void MapTipCtrl::ButtonSwitch(bool isOpen) {
  if (!_button) return;
  if (!isOpen) {
    _button->SetEnabled(false);
    return;
  }
  // A fourth child is a found word's letter, an active tipText the cell's own. In either case the
  // button is left as it was, not switched off.
  const bool letterShown =
      gameObject().childCount() > MapCtrl::kCellChildren || (tipText && tipText->activeSelf());
  if (!letterShown) _button->SetEnabled(true);
}

void MapTipCtrl::OnButtonClick() {
  // Shown meanwhile (a rocket got there first): nothing to reveal, so nothing to pay for.
  if (gameObject().childCount() > MapCtrl::kCellChildren || (tipText && tipText->activeSelf())) {
    if (_button) _button->SetEnabled(false);
    return;
  }
  if (tipText) tipText->SetActive(true);
  // The letter is already active here, so the cell no longer counts as hidden when HammerProp
  // looks for hidden letters while handling this event.
  MyEventCenter::Broadcast(MyEventType::UseHammer);
  MyEventCenter::Broadcast(MyEventType::MapButtonSwitch, false);
}

void MapTipCtrl::CloseTextCanvasOverLayer() {
  // Covers child indexes 3 and 4, the first two letters moved in. With four children, index 3 is
  // handled and index 4 ends the loop.
  for (int index : {MapCtrl::kCellChildren, MapCtrl::kCellChildren + 1}) {
    if (gameObject().childCount() <= index) break;
    if (auto* canvas = gameObject().GetChild(index).GetComponent<engine::Canvas>())
      canvas->overrideSorting = false;
  }
}

}  // namespace game
