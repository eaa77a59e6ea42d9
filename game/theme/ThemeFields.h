#pragma once
// One theme's fields as the theme table gives them, with what its series adds. The theme readers
// (ThemeMessage, LoadingSceneBG) carry them as their own, so a lookup fills them in one copy.
#include <string>

namespace game {

struct ThemeFields {
  int series = 0;         // "s" of the series: its number
  std::string country;    // "t" of the series
  int type = 0;           // "t" of the theme: its number, over the whole table
  int s = 0;              // "s" of the theme
  std::string themeName;  // "n" of the theme
  std::string f;          // "f": the theme's title
  std::string q;          // "q": its place line, "Country ● Place"
  std::string w;          // "w": its introduction
  int collectNumber = 0;  // "c": levels that complete it
  int imageIndex = 0;     // its position in the series' "T" array
};

}  // namespace game
