#include "game/ui/StartPanel.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/PagePop.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

engine::RectTransform* Rect(const engine::Ref<engine::Object>& object) {
  return object ? object->rectTransform() : nullptr;
}

}  // namespace

void StartPanel::Awake() {
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (settingButton) settingButton->onClick.AddListener(this, &StartPanel::OpenSettingPanel);
}

void StartPanel::OnEnable() {
  _leaving = false;
  const int level = LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 1;
  if (playButtonLevelText) playButtonLevelText->text = "LEVEL " + std::to_string(level);
  if (nextLevelText) nextLevelText->text = std::to_string(level - 1);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->alpha = 0;
    engine::Tweens::Fade(*group, 1, kMoveTime);
  }
  if (engine::RectTransform* top = Rect(topRect)) {
    top->SetAnchoredPosition({0, kTopAwayY});
    engine::Tweens::AnchorPosY(*top, 0, kMoveTime);
  }
  if (levelCircle) PagePop::ScaleIn(levelCircle->transform(), kCircleStartScale);
  StartPulse();
}

void StartPanel::StartPulse() {
  // A pulse already playing is left alone, so a second one is not stacked on the same scale.
  if (_loopingTween.IsPlaying() || !playButton) return;
  engine::Transform& button = playButton->transform();
  button.SetLocalScale({1, 1, 1});
  _loopingTween = engine::Tweens::Scale(button, kPulseScale, kPulseTime);
  // Yoyo plays every second loop backwards, so one full pulse out and back takes twice kPulseTime.
  _loopingTween.SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

void StartPanel::OpenSettingPanel() {
  SFXManager::Play(kClickClip);
  SFXManager::Play(kPageClip);
  if (UIManager* ui = UIManager::Instance.Get()) {
    ui->OpenMainSettingPanel();
    ui->ClosePanel(gameObject());
  }
}

void StartPanel::OnPlayButtonPointerDown() {
  if (!playButton) return;
  engine::Tweens::Scale(playButton->transform(), kPressScale, kPressTime);
  SFXManager::Play(kClickClip);
}

void StartPanel::OnPlayButtonPointerUp() {
  if (!playButton) return;
  _leaving = true;
  engine::Ref<StartPanel> self = this;
  engine::Tweens::Scale(playButton->transform(), 1.0f, kPressTime).OnComplete([self] {
    if (self) self->Close();
  });
}

void StartPanel::Close() {
  _leaving = true;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Fade(*group, 0, kMoveTime);
  if (engine::RectTransform* top = Rect(topRect)) engine::Tweens::AnchorPosY(*top, kTopAwayY, kMoveTime);
  if (!levelCircle) return;
  engine::Ref<StartPanel> self = this;
  engine::Tweens::Scale(levelCircle->transform(), 1.0f, kMoveTime).OnComplete([self] {
    UIManager* ui = UIManager::Instance.Get();
    if (!self || !ui) return;
    ui->ClosePanel(self->gameObject());
    ui->OpenPlayPanel();
  });
}

void StartPanel::OnDisable() {
  _leaving = false;
  StopTweens();
  _loopingTween = {};
  if (settingButton) settingButton->transform().SetLocalScale({1, 1, 1});
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 0;
  if (engine::RectTransform* top = Rect(topRect)) top->SetAnchoredPosition({0, kTopAwayY});
  if (levelCircle)
    levelCircle->transform().SetLocalScale({kCircleStartScale, kCircleStartScale, kCircleStartScale});
}

void StartPanel::StopTweens() {
  _loopingTween.Kill();
  // Killing by transform also ends the press and release tweens, which _loopingTween does not
  // hold.
  if (playButton) engine::Tweens::Kill(playButton->transform());
  if (levelCircle) engine::Tweens::Kill(levelCircle->transform());
  if (engine::RectTransform* top = Rect(topRect)) engine::Tweens::Kill(*top);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Kill(*group);
}

}  // namespace game
