#pragma once
// The theme lookup shared by the game scene's ThemeMessage and the loading screen's
// LoadingSceneBG: reads "gamedataenglish" and finds a theme by its number.
#include <optional>
#include <string>

namespace game {

// One theme as found, with what its series adds.
struct ThemeEntry {
  int series = 0;       // "s" of the series
  std::string country;  // "t" of the series
  int type = 0;         // "t" of the theme: its number
  int s = 0;
  std::string themeName, f, q, w;
  int collectNumber = 0;  // "c": levels that complete it
  int imageIndex = 0;     // its position in the series
};

// The theme numbered nowTheme; past the last theme (or at a gap) the table's last theme, so the
// game stays on it. Nothing when the table is missing, damaged or empty (each logged).
std::optional<ThemeEntry> FindTheme(int nowTheme);

// Copies a found theme into the fields of the same names that both theme readers carry.
template <class Reader>
void CopyTheme(const ThemeEntry& theme, Reader& reader) {
  reader.series = theme.series;
  reader.country = theme.country;
  reader.type = theme.type;
  reader.s = theme.s;
  reader.themeName = theme.themeName;
  reader.f = theme.f;
  reader.q = theme.q;
  reader.w = theme.w;
  reader.collectNumber = theme.collectNumber;
  reader.imageIndex = theme.imageIndex;
}

}  // namespace game
