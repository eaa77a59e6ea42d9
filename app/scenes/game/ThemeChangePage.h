#pragma once
// The theme change page, over the level-end page: the old background giving way to the new one,
// the two side by side, the new theme's country and name, and the continue button.
#include "engine/core/Object.h"

namespace game {
class ChangeBG;
}

namespace app {

// Built off, as the last child of the level-end page's root (so it goes with the page).
game::ChangeBG& BuildThemeChangePage(engine::Object& endPanelRoot);

}  // namespace app
