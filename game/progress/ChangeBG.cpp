#include "game/progress/ChangeBG.h"

#include "engine/core/Object.h"
#include "engine/storage/PrefsTransaction.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/economy/GemManager.h"
#include "game/level/LevelManager.h"
#include "game/levelend/EndPanel.h"
#include "game/levelend/LevelEndRecord.h"
#include "game/theme/BackgroundCtrl.h"
#include "game/theme/ThemeMessage.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::Image>& image, const engine::SpritePtr& sprite) {
  if (image) image->sprite = sprite;
}

int LevelNumber() { return LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 1; }

}  // namespace

void ChangeBG::OnEnable() {
  _open = true;
  ThemeMessage& theme = *ThemeMessage::Instance;
  Show(oldBgImage, theme.imageSprite);
  Show(oldBg, theme.imageSprite);

  // The theme moves on now and the level with the continue button; the note of the level end under
  // way goes with the theme, so a stop in between finishes the level at the next start.
  if (const int level = LevelNumber(); level != _themeMovedAt) {
    _themeMovedAt = level;
    const engine::PrefsTransaction step;
    theme.NowThemeIncrease();
    LevelEndRecord::Begin(level);
  }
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
