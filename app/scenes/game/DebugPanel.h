#pragma once
// The developers' advertisement panel (timers, cool-downs, banner history, provider, test
// buttons for rewarded and forced ads and the publisher's bridge) and its frame-rate read-out.
// Built only in development runs: a player's run has no debug control at all.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildDebugPanel(GameScreens& screens);

}  // namespace app
