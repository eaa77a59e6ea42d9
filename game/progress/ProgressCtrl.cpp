/*
 * Runs the level-end bar as a timed chain. OnEnable stops what is left of an earlier run, computes
 * progress_, shows the state before the finished level and hides the buttons. After 0.8 s the bar
 * moves for another 0.8 s, then BarMoved branches to the theme view or to the buttons. The later
 * steps read progress_, so it must be set before the timer starts.
 */
#include "game/progress/ProgressCtrl.h"

#include <algorithm>
#include <string>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/level/LevelManager.h"
#include "game/theme/ThemeMessage.h"

namespace game {
namespace {

// A scale to the peak, then back to 1; `then` after both.
void Pop(engine::Transform& t, std::function<void()> then = {}) {
  // The callback comes after 0.3 s up and 0.1 s back.
  engine::Tweens::Scale(t, ProgressCtrl::kPopScale, ProgressCtrl::kPopTime).OnComplete([&t, then] {
    engine::Tweens::Scale(t, 1.0f, ProgressCtrl::kSettleTime).OnComplete(then);
  });
}

void Hide(engine::Object* button) {
  if (!button) return;
  // A pop still running would scale the button up again. Pop's tweens belong to the button's
  // transform, so ProgressCtrl::Kill does not reach them.
  engine::Tweens::Kill(button->transform());
  button->transform().SetLocalScale({0, 0, 0});
}

}  // namespace

// The theme's base is unlockLevel - collectNumber. With collectNumber 5 and unlockLevel 14 the
// base is 9: level 12 gives done 3, and the bar goes from 0.4 to 0.6; level 14 gives done 5, a bar
// from 0.8 to 1, and complete.
ProgressCtrl::Progress ProgressCtrl::Of(int level, int collectNumber, int unlockLevel) {
  Progress p;
  p.count = collectNumber;
  // The levels beyond the theme's base, the one just finished included.
  p.done = level + collectNumber - unlockLevel;
  p.complete = p.done >= p.count;
  if (p.count > 0) {
    p.from = std::clamp(static_cast<float>(p.done - 1) / static_cast<float>(p.count), 0.0f, 1.0f);
    p.to = std::clamp(static_cast<float>(p.done) / static_cast<float>(p.count), 0.0f, 1.0f);
  } else {
    p.from = p.to = 1;
  }
  return p;
}

std::string ProgressCtrl::ProgressText(int done, int count) {
  // The inner max keeps the upper bound from falling below 0, because std::clamp needs ordered
  // bounds.
  return std::to_string(std::clamp(done, 0, std::max(count, 0))) + "/" + std::to_string(count);
}

void ProgressCtrl::OnEnable() {
  Kill();
  if (homeButton) homeButton->gameObject().SetActive(false);

  ThemeMessage& theme = *ThemeMessage::Instance;
  theme.Init();
  if (themeNameText) themeNameText->text = theme.themeName;
  if (themeImage) themeImage->sprite = theme.imageSprite;
  // The progress view comes back after a theme completion faded it out and opened the claim page.
  if (group1) {
    engine::Tweens::Kill(*group1);
    group1->alpha = 1;
  }
  if (group2) group2->gameObject().SetActive(false);

  const int level = LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 1;
  progress_ = Of(level, theme.collectNumber, theme.unlockLevel);
  value_ = progress_.from;
  if (themeFillImage) themeFillImage->SetFillAmount(progress_.from);
  // The text matches the bar's starting point: with done 3 of 5 it reads 2/5 here and 3/5 once
  // BarMoved runs.
  if (themeProgressText) themeProgressText->text = ProgressText(progress_.done - 1, progress_.count);

  Hide(nextLevelButton.Get());
  Hide(getDoubleGemButton.Get());
  if (homeButton) {
    homeButton->gameObject().SetActive(true);
    Hide(&homeButton->gameObject());
  }

  // Both the timer and the bar tween have this component as target, so Kill can stop the chain at
  // either stage.
  engine::Tweens::Timer(kBarDelay).SetTarget(*this).OnComplete([this] {
    engine::Tweens::Float(progress_.from, progress_.to, kBarTime,
                          [this](float v) {
                            value_ = v;
                            if (themeFillImage) themeFillImage->SetFillAmount(v);
                          })
        .SetTarget(*this)
        .OnComplete([this] { BarMoved(); });
  });
}

void ProgressCtrl::BarMoved() {
  if (themeProgressText) themeProgressText->text = ProgressText(progress_.done, progress_.count);
  if (progress_.complete) {
    Invoke(&ProgressCtrl::ShowThemeImage, kThemeViewDelay);
    return;
  }
  if (getDoubleGemButton)
    Pop(getDoubleGemButton->transform(), [self = engine::Ref<ProgressCtrl>(this)] {
      // The pop runs on the button and can outlast this page's Kill, so a closed page must not
      // start the routine here.
      if (self && self->isActiveAndEnabled())
        self->buttons_ = self->StartRoutine(self->ShowNextLevelAndHomeButton());
    });
  else
    buttons_ = StartRoutine(ShowNextLevelAndHomeButton());
}

void ProgressCtrl::ShowThemeImage() {
  // The two views overlap: the theme view is on at once while the progress view takes 0.5 s to
  // fade.
  if (group1) engine::Tweens::Fade(*group1, 0, kProgressFadeTime);
  if (group2) group2->gameObject().SetActive(true);
}

engine::Routine ProgressCtrl::ShowNextLevelAndHomeButton() {
  co_await engine::WaitForSeconds(kButtonsWait);
  if (nextLevelButton) Pop(nextLevelButton->transform());
  if (homeButton) Pop(homeButton->transform());
}

void ProgressCtrl::OnDisable() { Kill(); }

// What an earlier opening still has running must not finish over this one.
void ProgressCtrl::Kill() {
  engine::Tweens::Kill(static_cast<const engine::Trackable&>(*this));
  CancelInvoke(&ProgressCtrl::ShowThemeImage);
  if (buttons_) StopRoutine(buttons_);
  buttons_ = {};
}

}  // namespace game
