#pragma once
// The play panel: the two side bars over the play screen that slide in when play starts, with the
// pause button at the top right. Built off; the switcher opens it with the play screen.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildPlayBars(GameScreens& screens);

}  // namespace app
