/*
 * Slides a settings card in and out with its fade and moves the gem counter the opposite way in
 * time. Enabling starts the entrance tweens from wherever the card stands. Close starts the exit,
 * and the completion of the card's slide brings back the home screen, closes the page and returns
 * the counter. Disabling cancels an unfinished exit and parks the card.
 */
#include "game/ui/SettingPanel.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/ui/MaskShowFade.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

MaskShowFade* Backdrop(const engine::Ref<engine::Image>& mask) {
  return mask ? mask->GetComponent<MaskShowFade>() : nullptr;
}

}  // namespace

void SettingPanel::Awake() {
  BindSwitches();
  if (canvasGroup) _canvasGroupRectTransform = canvasGroup->gameObject().rectTransform();
}

void SettingPanel::OnEnable() {
  // Goes to 200 here and back to -70 only from the completed slide in Close.
  MoveGemCounter(kCounterAwayY);
  ApplyStoredSwitches();
  if (MaskShowFade* backdrop = Backdrop(mask)) backdrop->Show();
  if (engine::CanvasGroup* card = canvasGroup.Get()) engine::Tweens::Fade(*card, 1, kMoveTime);
  if (_canvasGroupRectTransform)
    engine::Tweens::AnchorPosY(*_canvasGroupRectTransform, kCardRestY, kMoveTime);
}

void SettingPanel::Close() {
  SFXManager::Play(kClickClip);
  SFXManager::Play(kPageClip);
  if (MaskShowFade* backdrop = Backdrop(mask)) backdrop->Hide();
  if (engine::CanvasGroup* card = canvasGroup.Get()) engine::Tweens::Fade(*card, 0, kMoveTime);
  if (!_canvasGroupRectTransform) return;
  // The slide ends 0.3 s later, so the callback holds a Ref and does nothing if the page has been
  // destroyed by then.
  engine::Ref<SettingPanel> self = this;
  engine::Tweens::AnchorPosY(*_canvasGroupRectTransform, kCardAwayY, kMoveTime).OnComplete([self] {
    SettingPanel* panel = self.Get();
    if (!panel) return;
    if (UIManager* ui = UIManager::Instance.Get()) {
      ui->OpenStartPanel();
      ui->ClosePanel(panel->gameObject());
    }
    // OnDisable stops the card's tweens but not the counter's, so this slide can run on after the
    // page is closed.
    panel->MoveGemCounter(kCounterRestY);
  });
}

void SettingPanel::OnDisable() {
  // A close still sliding must not reopen the home screen later.
  if (engine::CanvasGroup* card = canvasGroup.Get()) {
    engine::Tweens::Kill(*card);
    // OnEnable sets no start values of its own: the next entrance relies on the alpha 0 and y -50
    // left here.
    card->alpha = 0;
  }
  if (_canvasGroupRectTransform) {
    engine::Tweens::Kill(*_canvasGroupRectTransform);
    _canvasGroupRectTransform->SetAnchoredPosition({0, kCardAwayY});
  }
}

void SettingPanel::MoveGemCounter(float y) {
  if (engine::RectTransform* rect = gemCounter ? gemCounter->rectTransform() : nullptr)
    engine::Tweens::AnchorPosY(*rect, y, kMoveTime);
}

void SettingPanel::OnDestroy() { engine::Tweens::Kill(transform()); }

}  // namespace game
