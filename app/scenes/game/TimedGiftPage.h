#pragma once
// The timed gift's page over everything under the pages canvas (its object stays active, its
// content starts hidden) and its button on the play panel's right bar. Call after the play bars.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildTimedGiftPage(GameScreens& screens);

}  // namespace app
