/*
 * Loads the stored theme's fields and picture; a theme that is not found leaves the image's sprite
 * and the place as they were.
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

  nowTheme = storedTheme_.Get();
  unlockLevel = storedUnlockLevel_.Get();

  if (const std::optional<ThemeFields> theme = FindTheme(nowTheme)) {
    static_cast<ThemeFields&>(*this) = *theme;
    place = ThemeMessage::PlaceOf(q);
    if (imageSprite) imageSprite->sprite = engine::LoadSprite(ThemeMessage::SpritePath(country, imageIndex));
  }
  // Added as long long, so the sum cannot overflow an int, and after the theme's fields, which
  // supply collectNumber.
  unlockLevel = StoredInt::Keep(static_cast<long long>(unlockLevel) + collectNumber, 0, StoredInt::kMaxCount);
}

}  // namespace game
