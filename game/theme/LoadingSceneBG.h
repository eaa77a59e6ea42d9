#pragma once
// The loading screen's background: the current theme's picture on an image of the start-up
// scene, faded in. It reads the theme as ThemeMessage does, without the level report or colour.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/theme/ThemeMessage.h"
#include "game/tools/StoredInt.h"

namespace game {

class LoadingSceneBG : public engine::Component, public ThemeFields {
 public:
  // The table's records, the same as the game scene's.
  using GameData = ThemeMessage::GameData;
  using S = ThemeMessage::S;
  using D = ThemeMessage::D;
  using Theme = ThemeMessage::Theme;
  using ThemeInfo = ThemeMessage::ThemeInfo;

  static constexpr float kFadeSeconds = 1.5f;

  // The theme's own fields come from ThemeFields, as ThemeMessage's do.
  int nowTheme = 1;
  engine::Ref<engine::Image> imageSprite;  // scene value: the loading screen's picture
  std::string place;
  int unlockLevel = 0;

  // Fades the image in and puts the current theme's picture on it.
  void Init();

 protected:
  void Awake() override { Init(); }

 private:
  StoredInt storedTheme_{ThemeMessage::kNowThemeKey, 1, 1, StoredInt::kMaxCount};
  StoredInt storedUnlockLevel_{ThemeMessage::kThemeUnlockLevelKey, 0, 0, StoredInt::kMaxCount};
};

}  // namespace game
