#pragma once
// The pause page: the level number, the switches and the home button on a card that pops in over
// the blurred play screen. Built off; the pause button and the back key open it in play.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildPausePage(GameScreens& screens);

}  // namespace app
