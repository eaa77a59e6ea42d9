#pragma once
#include "app/scenes/game/GameScreens.h"

namespace app {

// The advertisement gift button on the play panel's left bar (call after BuildPlayBars).
void BuildGiftButtons(GameScreens& screens);

}  // namespace app
