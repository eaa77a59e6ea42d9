#pragma once
// The home settings panel: the switches on a card over the blurred home screen, with a close
// button. Built off; the home screen's settings button opens it.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildSettingsPage(GameScreens& screens);

}  // namespace app
