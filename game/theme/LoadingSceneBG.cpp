/*
 * Fades in the loading picture and fills in the current theme's fields from the preferences and
 * the theme table.
 */
#include "game/theme/LoadingSceneBG.h"

#include <algorithm>

#include "engine/render/SpriteLoader.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiTweens.h"
#include "game/theme/ThemeTable.h"

namespace game {

void LoadingSceneBG::Init() {
  if (imageSprite) engine::Tweens::Fade(*imageSprite, 1.0f, kFadeSeconds);

  nowTheme = std::max(1, engine::Prefs::GetInt(ThemeMessage::kNowThemeKey, 1));
  unlockLevel = engine::Prefs::GetInt(ThemeMessage::kThemeUnlockLevelKey, 0);

  if (const std::optional<ThemeFields> theme = FindTheme(nowTheme)) {
    // Assigns only the ThemeFields part, leaving nowTheme and the image reference alone.
    static_cast<ThemeFields&>(*this) = *theme;
    place = ThemeMessage::PlaceOf(q);
    if (imageSprite) imageSprite->sprite = engine::LoadSprite(ThemeMessage::SpritePath(country, imageIndex));
  }
  // The stored value is the theme's base: 20 plus a collectNumber of 10 gives 30.
  unlockLevel = unlockLevel + collectNumber;
}

}  // namespace game
