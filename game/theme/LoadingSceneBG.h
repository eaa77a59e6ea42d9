#pragma once
// The loading screen's background: the current theme's picture on an image of the start-up
// scene, faded in. It reads the theme as ThemeMessage does, without the level report or colour.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/theme/ThemeMessage.h"

namespace game {

class LoadingSceneBG : public engine::Component {
 public:
  // The table's records, the same as the game scene's.
  using GameData = ThemeMessage::GameData;
  using S = ThemeMessage::S;
  using D = ThemeMessage::D;
  using Theme = ThemeMessage::Theme;
  using ThemeInfo = ThemeMessage::ThemeInfo;

  static constexpr float kFadeSeconds = 1.5f;

  int nowTheme = 1;
  int series = 0;
  std::string country;
  int type = 0;
  int s = 0;
  std::string themeName;
  std::string f;
  std::string q;
  std::string w;
  int collectNumber = 0;
  engine::Ref<engine::Image> imageSprite;  // scene value: the loading screen's picture
  int imageIndex = 0;
  std::string place;
  int unlockLevel = 0;

  // Fades the image in and puts the current theme's picture on it.
  void Init();

 protected:
  void Awake() override { Init(); }
};

}  // namespace game
