/*
 * Opens and closes the bonus-words page, borrowing the bonus-words button from its usual parent in
 * between. Activating the object runs Init; Close plays the exit animation, and Closed then undoes
 * what Init set up and deactivates the object. The button's current parent is the only record of
 * whether the page is open.
 */
#include "game/bonus/OtherWordsPanel.h"

#include "engine/tween/Tweens.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/OtherWordCtrl.h"
#include "game/events/MyEventCenter.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/MaskShowFade.h"
#include "game/ui/PagePop.h"

namespace game {
namespace {

// Swiping stays off while the page is open, and after it while something else still holds it.
void HoldSwipe(const void* page, bool hold) {
  // The page's address identifies its hold, so letting go ends this page's hold and leaves those
  // of others.
  DrawLine* line = DrawLine::Instance.Get();
  if (!line) return;
  if (hold)
    line->HoldOff(page);
  else
    line->LetGo(page);
}

MaskShowFade* Fade(engine::Image* mask) { return mask ? mask->GetComponent<MaskShowFade>() : nullptr; }

}  // namespace

void OtherWordsPanel::Awake() {
  if (closeButton) closeButton->onClick.AddListener(this, &OtherWordsPanel::Close);
  if (otherWordButton && otherWordButton->transform().parent())
    _otherWordButtonParent = &otherWordButton->transform().parent()->gameObject();
}

void OtherWordsPanel::OnEnable() {
  MyEventCenter::Broadcast(MyEventType::CloseCanvasOverLayer);
  MyEventCenter::Broadcast(MyEventType::LockRandomButton);
  Init();
}

void OtherWordsPanel::OnDisable() {
  MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  if (bg) PagePop::Reset(bg->transform(), *bg, kRestScale);
}

void OtherWordsPanel::Init() {
  HoldSwipe(this, true);
  if (MaskShowFade* fade = Fade(mask.Get())) fade->Show();
  if (bg) {
    PagePop::Reset(bg->transform(), *bg, kRestScale);
    PagePop::In(bg->transform(), *bg, kRestScale);
  }
  // Drawn above the backdrop while the page is open.
  if (otherWordButton && !IsOpen()) {
    // The place is saved only while the button is still under its own parent; saved again later,
    // it would be a position inside the page.
    if (engine::RectTransform* rect = otherWordButton->rectTransform())
      _buttonPlace = rect->anchoredPosition();
    otherWordButton->gameObject().SetParent(&gameObject(), true);
  }
  if (otherWordCtrl) otherWordCtrl->Refresh();
}

bool OtherWordsPanel::IsOpen() const {
  // Stays true during the exit animation, since the button moves back only in Closed. Without a
  // button the page never counts as open.
  return otherWordButton && otherWordButton->transform().parent() == &transform();
}

void OtherWordsPanel::Close() {
  SFXManager::Play(0);
  SFXManager::Play(1);
  if (MaskShowFade* fade = Fade(mask.Get())) fade->Hide();
  if (!bg) {
    Closed();
    return;
  }
  engine::Ref<OtherWordsPanel> self = this;
  PagePop::Out(bg->transform(), *bg, kRestScale, [self] {
    if (OtherWordsPanel* page = self.Get()) page->Closed();
  });
}

void OtherWordsPanel::Closed() {
  HoldSwipe(this, false);
  // Ends the wait for an advertisement that never paid; otherwise the collect buttons would stay
  // off when the page opens again.
  if (otherWordCtrl) otherWordCtrl->StopWaitingForAd();
  if (otherWordButton && _otherWordButtonParent && IsOpen()) {
    otherWordButton->gameObject().SetParent(_otherWordButtonParent.Get(), false);
    if (engine::RectTransform* rect = otherWordButton->rectTransform())
      rect->SetAnchoredPosition(_buttonPlace);
  }
  // Comes last: deactivating runs OnDisable, which unlocks the random button and resets the page's
  // look.
  gameObject().SetActive(false);
}

}  // namespace game
