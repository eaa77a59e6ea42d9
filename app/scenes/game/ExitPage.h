#pragma once
// The exit page over the home screen: "leave the game?" with yes (quit) and no. Built off; the back
// key opens it on the home screen.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildExitPage(GameScreens& screens);

}  // namespace app
