#pragma once
// The sound, music and vibration switches of both settings pages: three round buttons in a row on
// the page's card, each with its caption, and their on and off faces.
#include "engine/core/Object.h"
#include "game/ui/SettingSwitches.h"

namespace app {

// The row's centre is `y` design pixels above the card's centre.
void BuildSettingSwitchRow(engine::Object& card, float y, game::SettingSwitches& page);

}  // namespace app
