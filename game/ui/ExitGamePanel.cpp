/*
 * Runs a modal page whose closing is finished by a callback. Enabling locks the shuffle button and
 * starts the fades and the pop-in; Close starts the pop-out, and only when its fade ends is the
 * panel switcher asked to close the page's object. Disabling unlocks the button and stops the
 * tweens still running.
 */
#include "game/ui/ExitGamePanel.h"

#include "engine/core/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/events/MyEventCenter.h"
#include "game/ui/PagePop.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {
constexpr int kClickClip = 0;
constexpr int kPageClip = 1;
}  // namespace

void ExitGamePanel::Awake() {
  if (bg) _bgCanvasGroup = bg->GetComponent<engine::CanvasGroup>();
  if (yesBtn) yesBtn->onClick.AddListener(this, &ExitGamePanel::Quit);
  if (noBtn) noBtn->onClick.AddListener(this, &ExitGamePanel::Close);
}

void ExitGamePanel::OnEnable() {
  MyEventCenter::Broadcast(MyEventType::CloseCanvasOverLayer);
  MyEventCenter::Broadcast(MyEventType::LockRandomButton);
  if (engine::Image* dim = mask.Get()) engine::Tweens::Fade(*dim, PagePop::kDimAlpha, PagePop::kFadeTime);
  if (bg && _bgCanvasGroup) PagePop::In(bg->transform(), *_bgCanvasGroup, kStartScale);
}

void ExitGamePanel::Close() {
  SFXManager::Play(kClickClip);
  SFXManager::Play(kPageClip);
  if (engine::Image* dim = mask.Get()) engine::Tweens::Fade(*dim, 0, PagePop::kFadeTime);
  if (!bg || !_bgCanvasGroup) return;
  // The callback runs after the 0.3 s fade, when the page or the switcher may be gone, so it holds
  // a Ref and tests both.
  engine::Ref<ExitGamePanel> self = this;
  PagePop::Out(bg->transform(), *_bgCanvasGroup, kStartScale, [self] {
    UIManager* ui = UIManager::Instance.Get();
    if (self && ui) ui->ClosePanel(self->gameObject());
  });
}

void ExitGamePanel::OnDisable() {
  // Pairs with the lock in OnEnable, so the unlock is sent whichever way the page goes off.
  MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  // The page keeps its last look; only a pop still running stops, so that its late fade cannot
  // switch a reopened page off.
  if (bg && _bgCanvasGroup) PagePop::Stop(bg->transform(), *_bgCanvasGroup);
  if (engine::Image* dim = mask.Get()) engine::Tweens::Kill(*dim);
}

void ExitGamePanel::Quit() { engine::Application::Quit(); }

}  // namespace game
