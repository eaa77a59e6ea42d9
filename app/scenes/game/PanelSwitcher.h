#pragma once
// The panel switcher (UIManager) and the roots of the pages still to be built (the level end, the
// bonus words, the shop, the perfect clearance: empty and off until their own builders fill them).
// The switcher is wired last, once every screen is in GameScreens; the game opens on the home
// screen, so the play screen and its bars start off.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildLaterPageRoots(GameScreens& screens);
void BuildPanelSwitcher(GameScreens& screens);

}  // namespace app
