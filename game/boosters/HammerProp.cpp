/*
 * Runs hammer mode, in which the player taps one hidden cell to reveal its letter. Entering it
 * lifts the hidden cells above a black mask and makes them blink; a tap on a cell comes back as
 * UseHammer, which pays and closes the mask. The close button and OnDisable leave the mode without
 * paying. Each way out passes through CloseBlackMask, which puts the cells back and lets go of the
 * swipe input.
 */
#include "game/boosters/HammerProp.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/audio/VibratorManager.h"
#include "game/board/MapCtrl.h"
#include "game/board/MapTipCtrl.h"
#include "game/economy/PropManager.h"
#include "game/events/MyEventCenter.h"
#include "game/swipe/DrawLine.h"

namespace game {
namespace {

void SetScale(engine::Transform& t, float s) { t.SetLocalScale({s, s, s}); }

engine::Image* FrameOf(engine::Object& cell) {
  auto* tip = cell.GetComponent<MapTipCtrl>();
  return tip ? tip->frameTipImage.Get() : nullptr;
}

}  // namespace

// Without a PropManager the stock reads as 0, and writes to it are dropped.
int HammerProp::Stock() const { return PropManager::Instance ? PropManager::Instance->HammerNum() : 0; }
void HammerProp::Stock(int value) {
  if (PropManager::Instance) PropManager::Instance->HammerNum(value);
}

void HammerProp::Awake() {
  Instance = this;
  PropButton::Awake();
  if (_button) _button->onClick.AddListener(this, &HammerProp::UseHammerProp);
  if (closeButton) closeButton->onClick.AddListener(this, &HammerProp::OnCloseButton);
  MyEventCenter::AddListener(MyEventType::UseHammer, CallBack<>::From<&HammerProp::UsedProp>(this));
  MyEventCenter::AddListener(MyEventType::PropSwitch, CallBack<bool>::From<&PropButton::PropSwitch>(this));
}

void HammerProp::OnDestroy() {
  MyEventCenter::RemoveListener(MyEventType::PropSwitch, CallBack<bool>::From<&PropButton::PropSwitch>(this));
  MyEventCenter::RemoveListener(MyEventType::UseHammer, CallBack<>::From<&HammerProp::UsedProp>(this));
}

void HammerProp::OnDisable() {
  // The play screen closes in hammer mode: nothing is paid, no cell stays tappable, and the lifted
  // cells go back to the board, or go with it when it is already cleared.
  if (!inHammerMode_) return;
  const bool boardGone = !mapCtrl || !mapCtrl->gameObject().activeInHierarchy();
  // The lifted cells hang under the mask, so clearing the board does not reach them. Destroying
  // them at once empties their references before CloseBlackMask walks the list, which then skips
  // them.
  if (boardGone)
    for (auto& cell : highlightLetter)
      if (cell) engine::Object::DestroyImmediate(cell.Get());
  CloseBlackMask();
  MyEventCenter::Broadcast(MyEventType::MapButtonSwitch, false);
}

void HammerProp::AddNum(int num) {
  Stock(Stock() + num);
  WriteStock();
}

bool HammerProp::IsHiddenCell(const engine::Object& cell) const {
  // Exactly three children means no found word's letter was moved in; the letter child must also
  // be off. CarriesLetter then rules out cells that hold no word's letter.
  if (cell.childCount() != MapCtrl::kCellChildren || cell.GetChild(MapCtrl::kLetterChild).activeSelf())
    return false;
  return !mapCtrl || mapCtrl->CarriesLetter(cell);
}

void HammerProp::UseHammerProp() {
  // A second press during hammer mode is ignored; it would rebuild the list while the cells are
  // away from the board, and they would not be put back.
  if (inHammerMode_ || !CanUse(kGuideName)) return;
  MyEventCenter::Broadcast(MyEventType::MapButtonSwitch, true);
  ShowBlackMask();
}

void HammerProp::ShowBlackMask() {
  MyEventCenter::Broadcast(MyEventType::LockRandomButton);
  MyEventCenter::Broadcast(MyEventType::CloseCanvasOverLayer);
  if (drawLine) drawLine->HoldOff(this);
  SetScale(transform(), 0);
  if (blackMask) blackMask->SetActive(true);
  inHammerMode_ = true;

  // The cells are gathered first and moved in a second loop: moving one during the walk would
  // shift the board's child indexes and skip its neighbour.
  highlightLetter.clear();
  if (mapCtrl) {
    engine::Object& board = mapCtrl->gameObject();
    for (int i = 0; i < board.childCount(); ++i)
      if (IsHiddenCell(board.GetChild(i))) highlightLetter.emplace_back(board.GetChild(i));
  }
  for (auto& cell : highlightLetter) {
    if (blackMask) cell->transform().SetParent(&blackMask->transform(), true);
    if (engine::Image* frame = FrameOf(*cell)) FrameTipImageAnimation(*frame, true);
  }
}

void HammerProp::UsedProp() {
  // A UseHammer that arrives outside hammer mode costs nothing. CloseBlackMask clears the flag, so
  // each entry into the mode is paid for at most once.
  if (!inHammerMode_) return;
  SFXManager::Play(kUsedSound);
  VibratorManager::Trigger(HapticTypes::HeavyImpact);
  Pay();
  GemShow();
  CloseBlackMask();
}

void HammerProp::CloseBlackMask() {
  MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  if (drawLine) drawLine->LetGo(this);  // on again unless a page or a lesson still holds it
  SetScale(transform(), 1);
  if (blackMask) blackMask->SetActive(false);
  inHammerMode_ = false;
  for (auto& cell : highlightLetter) {
    if (!cell) continue;
    // The cell keeps its place on screen while it changes parent.
    if (mapCtrl) cell->transform().SetParent(&mapCtrl->transform(), true);
    if (engine::Image* frame = FrameOf(*cell)) FrameTipImageAnimation(*frame, false);
  }
  // Runs after the cells are back, since hidden letters are counted over the board's own cells.
  if (mapCtrl) mapCtrl->FindUnshowedLetter();
}

void HammerProp::OnCloseButton() {
  CloseBlackMask();
  // Needed here because no cell was tapped; after a tap, MapTipCtrl sends this event itself.
  MyEventCenter::Broadcast(MyEventType::MapButtonSwitch, false);
}

void HammerProp::FrameTipImageAnimation(engine::Image& image, bool show) {
  engine::Color color = image.color;
  if (!show) {
    // The blink loops without end, so it has to be stopped before alpha is set to 0, or its next
    // step would show the frame again.
    engine::Tweens::Kill(image);
    color.a = 0;
    image.color = color;
    return;
  }
  color.a = 0;
  image.color = color;
  color.a = 1;
  // Alpha runs from 0 to 1 and back, kBlinkTime each way; the other colour channels keep their
  // values.
  engine::Tweens::Color(image, color, kBlinkTime)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
}

}  // namespace game
