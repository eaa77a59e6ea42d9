#pragma once
// The perfect-clearance page, built into the root the panel switcher opens
// (screens.pages.perfectPanel) and handed to the switcher: the banner, the reward row (gems,
// hammers, timed gifts) and the collect button. Tap path: Canvas/PerfectPanel/Page/CollectButton.
#include "app/scenes/game/GameScreens.h"

namespace app {

void BuildPerfectPage(GameScreens& screens);

}  // namespace app
