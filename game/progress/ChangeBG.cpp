#include "game/progress/ChangeBG.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/economy/GemManager.h"
#include "game/level/LevelManager.h"
#include "game/levelend/EndPanel.h"
#include "game/theme/BackgroundCtrl.h"
#include "game/theme/ThemeMessage.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::Image>& image, const engine::SpritePtr& sprite) {
  if (image) image->sprite = sprite;
}

// The level after the finished one; once per level end. The game scene's level-end page does it
// (its way on then does not advance again).
bool AdvanceLevel() {
  if (EndPanel* end = engine::Object::FindObjectOfType<EndPanel>()) return end->AdvanceLevelNow();
  if (LevelManager* levels = LevelManager::Instance.Get()) levels->NextLevel();
  return true;
}

}  // namespace

void ChangeBG::OnEnable() {
  _open = true;
  ThemeMessage& theme = *ThemeMessage::Instance;
  Show(oldBgImage, theme.imageSprite);
  Show(oldBg, theme.imageSprite);

  // The level moves on first and the theme right after, in the same step: a stop between them
  // leaves the finished theme one level past its count, which the next level end completes again.
  if (AdvanceLevel()) theme.NowThemeIncrease();
  theme.Init();

  Show(newBgImg, theme.imageSprite);
  Show(newBg, theme.imageSprite);
  if (newThemeName) newThemeName->text = theme.themeName;
  if (newThemeCountry) newThemeCountry->text = theme.country;
  if (oldBg) {
    engine::Tweens::Kill(*oldBg);
    engine::Color c = oldBg->color;
    c.a = 1;
    oldBg->color = c;
    engine::Tweens::Fade(*oldBg, 0, kOldFadeTime).SetDelay(kBackgroundDelay);
  }

  Invoke(&ChangeBG::ChangeBackground, kBackgroundDelay);
  if (GemManager* gems = GemManager::Instance.Get()) gems->Hide();
}

void ChangeBG::ChangeBackground() {
  if (auto* background = engine::Object::FindObjectOfType<BackgroundCtrl>()) background->ChangeSprite();
}

void ChangeBG::NextLevel() {
  if (!_open) return;
  _open = false;
  if (GemManager* gems = GemManager::Instance.Get()) gems->Show();
  if (EndPanel* end = engine::Object::FindObjectOfType<EndPanel>()) end->NextLevel();
  gameObject().SetActive(false);
}

// Closed before its half second was up: the world background still changes.
void ChangeBG::OnDisable() {
  if (IsInvoking(&ChangeBG::ChangeBackground)) {
    CancelInvoke(&ChangeBG::ChangeBackground);
    ChangeBackground();
  }
  if (oldBg) engine::Tweens::Kill(*oldBg);
}

}  // namespace game
