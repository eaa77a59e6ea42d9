#pragma once
// The combo popup: a ribbon with the streak's slogan, on its own canvas over the board, carrying a
// ComboCtrl that animates and then destroys it.
#include "engine/core/Object.h"

namespace app {

engine::Object& BuildComboPopup(engine::Object* parent);

// One star of the star flight: a small star picture.
engine::Object& BuildStarIcon(engine::Object* parent);

}  // namespace app
