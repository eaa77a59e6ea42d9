#pragma once
// The theme lookup shared by the game scene's ThemeMessage and the loading screen's
// LoadingSceneBG: reads "gamedataenglish" and finds a theme by its number.
#include <optional>

#include "game/theme/ThemeFields.h"

namespace game {

// The theme numbered nowTheme; past the last theme (or at a gap) the table's last theme, so the
// game stays on it. Nothing when the table is missing, damaged or empty (each logged).
std::optional<ThemeFields> FindTheme(int nowTheme);

}  // namespace game
