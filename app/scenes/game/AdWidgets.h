#pragma once
// The advertisement widgets over the game: the forced interstitial's countdown and the
// banner-hide button (UIAds), and the backdrop behind the banner at the bottom of the screen
// (Banner). Both roots are kept across scene loads.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildAdWidgets(GameScreens& screens);

}  // namespace app
