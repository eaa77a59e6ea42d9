#pragma once
#include "app/scenes/game/GameScreens.h"

namespace app {

// The shop page under screens.pages.shopPanel (call after BuildLaterPageRoots, before the panel
// switcher) and the daily special's timer. The page closes itself when it is created.
void BuildShopPage(GameScreens& screens);

}  // namespace app
