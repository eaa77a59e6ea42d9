#pragma once
// The theme change page that the claim opens: it moves the game on to the next theme, shows the
// old and the new background with the new theme's name and country, switches the world background
// after 0.5 s, and its continue button goes on as the level-end page's next-level button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ChangeBG : public engine::Component {
 public:
  static constexpr float kBackgroundDelay = 0.5f;
  static constexpr float kOldFadeTime = 0.8f;  // the old background gives way as the world's changes

  // Scene references: two images show the old background, two the new one.
  engine::Ref<engine::Image> oldBgImage;
  engine::Ref<engine::Image> newBgImg;
  engine::Ref<engine::Image> oldBg;  // over newBg; fades out
  engine::Ref<engine::Image> newBg;
  engine::Ref<engine::Text> newThemeName;
  engine::Ref<engine::Text> newThemeCountry;

  // The continue button: the gem counter back, then the level-end page's next level; once.
  void NextLevel();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ChangeBackground();

  bool _open = false;   // opened and not yet gone on
  int _themeMovedAt = 0;  // the level whose end moved the theme on: once per level end
};

}  // namespace game
