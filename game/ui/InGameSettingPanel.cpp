#include "game/ui/InGameSettingPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SFXManager.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelManager.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/MaskShowFade.h"
#include "game/ui/PagePop.h"
#include "game/ui/UIManager.h"
#include "services/ads/BaseAdsManager.h"

namespace game {
namespace {

// Gives null both when no mask is set and when the mask has no MaskShowFade, so callers need a
// single test.
MaskShowFade* Backdrop(const engine::Ref<engine::Image>& mask) {
  return mask ? mask->GetComponent<MaskShowFade>() : nullptr;
}

void SetSwipe(const engine::Ref<DrawLine>& drawLine, bool on) {
  if (drawLine) drawLine->SetEnabled(on);
}

}  // namespace

void InGameSettingPanel::Awake() {
  BindSwitches();
  if (homeButton) homeButton->onClick.AddListener(this, &InGameSettingPanel::HomeButtonClick);
  if (bg) _bgCanvasGroup = bg->GetComponent<engine::CanvasGroup>();
  // The scene search comes first; the shared instance is used only when it finds nothing.
  _drawLine = engine::Object::FindObjectOfType<DrawLine>();
  if (!_drawLine) _drawLine = DrawLine::Instance;
}

void InGameSettingPanel::OnEnable() {
  ApplyStoredSwitches();
  // The level being played: the manager holds a damaged stored number within range.
  if (levelNumText && LevelManager::Instance)
    levelNumText->text = "LEVEL " + std::to_string(LevelManager::Instance->FakeLevelNum());
  SetSwipe(_drawLine, false);
  MyEventCenter::Broadcast(MyEventType::CloseCanvasOverLayer);
  MyEventCenter::Broadcast(MyEventType::LockRandomButton);
  if (MaskShowFade* backdrop = Backdrop(mask)) backdrop->Show();
  if (bg && _bgCanvasGroup) PagePop::In(bg->transform(), *_bgCanvasGroup, kStartScale);
}

void InGameSettingPanel::Close() {
  SFXManager::Play(kClickClip);
  SFXManager::Play(kPageClip);
  if (MaskShowFade* backdrop = Backdrop(mask)) backdrop->Hide();
  if (!bg || !_bgCanvasGroup) return;
  engine::Ref<InGameSettingPanel> self = this;
  PagePop::Out(bg->transform(), *_bgCanvasGroup, kStartScale, [self] {
    UIManager* ui = UIManager::Instance.Get();
    if (self && ui) ui->ClosePanel(self->gameObject());
  });
}

void InGameSettingPanel::OpenInterstitialAds() {
  services::BaseAdsManager* ads = services::BaseAdsManager::INSTANCE.Get();
  LevelManager* levels = LevelManager::Instance.Get();
  if (!ads || !levels) return;
  // The comparison is strict: with a start level of 5, level 5 asks for nothing and level 6 is the
  // first that does.
  if (ads->ReturnADStartLvl() < levels->FakeLevelNum()) {
    ads->ShowNormalInterstitial();
    engine::Log::Debug("显示插屏");
  }
}

void InGameSettingPanel::HomeButtonClick() {
  // Comes before KeepFinishedLevel, which may advance the level number this rule compares.
  OpenInterstitialAds();
  SFXManager::Play(kClickClip);
  SFXManager::Play(kPageClip);
  UIManager* ui = UIManager::Instance.Get();
  if (!ui) return;
  // Only the play screen's tweens stop: the gem counter, the services and the other pages go on.
  if (ui->play) engine::Tweens::KillUnder(*ui->play);
  if (ui->playPanel) engine::Tweens::KillUnder(*ui->playPanel);
  if (ui->LevelEndRunning()) ui->KeepFinishedLevel();
  ui->ClosePlayPanel();
  ui->OpenStartPanel();
  ui->SatrtShopIconAnimation();
  ui->ClosePanel(gameObject());
}

void InGameSettingPanel::OnDisable() {
  MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  SetSwipe(_drawLine, true);
  // Also drops a pop-out still fading, then leaves the card at scale 0.7 and alpha 0 for the next
  // pop-in.
  if (bg && _bgCanvasGroup) PagePop::Reset(bg->transform(), *_bgCanvasGroup, kStartScale);
}

void InGameSettingPanel::OnDestroy() { engine::Tweens::Kill(transform()); }

}  // namespace game
