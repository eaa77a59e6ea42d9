#pragma once
// The level-end page, built into the root the panel switcher opens (screens.pages.endPanel):
// the title, the level circle with the finished level, the progress group and the double,
// next-level and home buttons. Tap paths: Canvas/EndPanel/Page/DoubleButton, .../NextLevelButton,
// .../HomeButton.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildEndPage(GameScreens& screens);

}  // namespace app
