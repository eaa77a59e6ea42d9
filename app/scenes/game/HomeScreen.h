#pragma once
// The home screen: the title, the level circle with the levels done, the pulsing play button
// ("LEVEL n") and the settings button in the top bar. On at scene start.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildHomeScreen(GameScreens& screens);

}  // namespace app
