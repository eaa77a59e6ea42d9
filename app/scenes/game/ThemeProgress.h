#pragma once
// The theme progress on the level-end page (the theme's name, picture and bar, and when the
// buttons appear), with the theme claim and theme change pages it leads to when a theme is done.
#include "app/scenes/game/GameScreens.h"

namespace app {

// After BuildEndPage: fills its progress group and adds the two theme pages.
void BuildThemeProgress(GameScreens& screens);

}  // namespace app
