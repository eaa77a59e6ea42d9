/*
 * Runs the shop page's opening, closing and slide, and the daily special's visibility. Switching
 * the object on reaches OnEnable, which brings up the backdrop, fades the page in, puts the list
 * at its top and holds swiping off; Close ends that hold and the button lock, and hides the object
 * once its fade is over. TimeDetection runs apart from both, on a repeating call that Awake
 * starts, and goes by a stored flag and the timer's text.
 */
#include "game/shop/ShopPanel.h"

#include "engine/storage/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/TagIDs.h"
#include "game/events/MyEventCenter.h"
#include "game/shop/Timer.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/MaskShowFade.h"

namespace game {
namespace {
constexpr int kClickSound = 0;
}  // namespace

void ShopPanel::Awake() {
  if (closeButton) closeButton->onClick.AddListener(this, &ShopPanel::Close);
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (_canvasGroup) _canvasGroup->alpha = 0;
  ShopPage::Awake();
  Instance = this;
  InvokeRepeating(&ShopPanel::TimeDetection, 1, 1);
  if (vorluSpecial) vorluSpecial->SetActive(engine::Prefs::GetInt(TagIDs::HaveWatchVorluAD, 0) == 0);
  gameObject().SetActive(false);
}

void ShopPanel::OnDestroy() {
  // Cleared only while it still points here, so a page created later keeps its own registration.
  if (Instance.Get() == this) Instance = nullptr;
  if (ShopPage::Instance.Get() == this) ShopPage::Instance = nullptr;
}

void ShopPanel::ShowMask(bool show) {
  MaskShowFade* fade = mask ? mask->GetComponent<MaskShowFade>() : nullptr;
  if (!fade) return;
  if (show)
    fade->Show();
  else
    fade->Hide();
}

void ShopPanel::OnEnable() {
  ShowMask(true);
  if (_canvasGroup) engine::Tweens::Fade(*_canvasGroup, 1, kShowFade).SetLink(*this);
  if (engine::RectTransform* list = container ? container->rectTransform() : nullptr)
    list->SetAnchoredPosition({list->anchoredPosition().x, kListTopY});
  // Registered under this pointer, the same one Close passes to LetGo; a different key there would
  // leave swiping off.
  if (DrawLine::Instance) DrawLine::Instance->HoldOff(this);
  MyEventCenter::Broadcast(MyEventType::CloseCanvasOverLayer);
  MyEventCenter::Broadcast(MyEventType::LockRandomButton);
}

void ShopPanel::Close() {
  // A word still flying, a level that is ending, another page or a lesson keeps swiping off.
  if (DrawLine::Instance) DrawLine::Instance->LetGo(this);
  SFXManager::Play(kClickSound);
  MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  ShowMask(false);
  // With no group there is no fade whose end could hide the page, so it goes at once.
  if (!_canvasGroup) {
    gameObject().SetActive(false);
    return;
  }
  engine::Tweens::Fade(*_canvasGroup, 0, kCloseFade)
      .SetLink(*this)
      .OnComplete([self = engine::Ref<ShopPanel>(this)] {
        if (self) self->gameObject().SetActive(false);
      });
}

void ShopPanel::SlideToBottom() {
  if (GemManager::Instance) GemManager::Instance->Shake();
  engine::Sequence slide = engine::Sequence::Create();
  if (engine::RectTransform* list = container ? container->rectTransform() : nullptr)
    slide.Append(engine::Tweens::AnchorPosY(*list, kListBottomY, kSlideTime));
  // Even steps fade to 1 and odd ones to 0, so the sixth (step 5) leaves the image invisible.
  if (flicker)
    for (int step = 0; step < 6; ++step)
      slide.Append(engine::Tweens::Fade(*flicker, step % 2 == 0 ? 1.0f : 0.0f, kFlickerStep));
  slide.SetLink(*this);
}

void ShopPanel::TimeDetection() {
  // A taken special skips the tick but leaves the call repeating, unlike one that has run out,
  // which cancels it below.
  if (engine::Prefs::GetInt(TagIDs::HaveWatchVorluAD, 0) == 1) return;
  // Until the timer's first tick there is nothing to show.
  if (!timer || timer->timeRemaining.empty()) return;
  if (vorluTimerText) vorluTimerText->text = timer->timeRemaining;
  if (timer->timeRemaining == kOfferGone) {
    if (vorluSpecial) vorluSpecial->SetActive(false);
    CancelInvoke(&ShopPanel::TimeDetection);
  } else if (vorluSpecial && !vorluSpecial->activeSelf()) {
    vorluSpecial->SetActive(true);
  }
}

}  // namespace game
