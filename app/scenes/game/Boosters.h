#pragma once
// The hint and hammer buttons beside the wheel, the hammer mode's dark layer and the rocket
// control at the board's right edge, on the board's canvas; sets screen.boosters and gives the
// board its two booster buttons.
#include "app/scenes/game/PlayScreen.h"

namespace app {

void BuildBoosters(PlayScreen& screen);

}  // namespace app
