/*
 * Loads the theme table afresh on every lookup and turns one of its records into a ThemeFields.
 * FindTheme scans the series in table order, so the first theme with the wanted number wins, and
 * falls back to the last theme otherwise. Numbers are stored as text and pass through TableNumber,
 * so a malformed one is logged and the search goes on.
 */
#include "game/theme/ThemeTable.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/Resources.h"
#include "game/theme/ThemeMessage.h"

namespace game {
namespace {

// A number of the theme table; a bad one is a packaging fault, logged, and reads as 0.
int TableNumber(const std::string& text, std::string_view what) {
  if (auto v = engine::ParseInteger(text)) return *v;
  engine::Log::Errorf(
      "Theme table '{}': {} \"{}\" is not a decimal number; using 0. Regenerate the theme table.",
      ThemeMessage::kTableResource, what, text);
  return 0;
}

// A missing and a damaged table both come back as nullopt, so FindTheme needs one test. Exceptions
// other than ResourceError pass through to the caller.
std::optional<ThemeMessage::GameData> LoadTable() {
  try {
    auto table = engine::Resources::Load<ThemeMessage::GameData>(ThemeMessage::kTableResource);
    if (!table) return std::nullopt;  // Resources said it is missing
    return table;
  } catch (const engine::ResourceError& e) {
    engine::Log::Errorf("Theme table '{}' is damaged ({}); the theme is left as it was.",
                        ThemeMessage::kTableResource, e.what());
    return std::nullopt;
  }
}

// index must be valid in series.T. It also becomes imageIndex, a position within the series and
// not in the whole table: the third theme of any series gets 2.
ThemeFields Entry(const ThemeMessage::S& series, size_t index, int levels) {
  const ThemeMessage::ThemeInfo& theme = series.T[index];
  ThemeFields e;
  e.series = TableNumber(series.s, "a series number \"s\"");
  e.country = series.t;
  e.type = TableNumber(theme.t, "a theme number \"t\"");
  e.s = TableNumber(theme.s, "a theme's \"s\"");
  e.themeName = theme.n;
  e.f = theme.f;
  e.q = theme.q;
  e.w = theme.w;
  e.collectNumber = levels;
  e.imageIndex = static_cast<int>(index);
  return e;
}

}  // namespace

std::optional<ThemeFields> FindTheme(int nowTheme) {
  const std::optional<ThemeMessage::GameData> table = LoadTable();
  if (!table) return std::nullopt;
  int highest = 0;
  for (const ThemeMessage::S& series : table->S)
    for (size_t i = 0; i < series.T.size(); ++i) {
      const int levels = TableNumber(series.T[i].c, "a theme's level count \"c\"");
      const int number = TableNumber(series.T[i].t, "a theme number \"t\"");
      if (number == nowTheme) return Entry(series, i, levels);
      highest = std::max(highest, number);
    }
  // Searched from the back because the last series may hold no themes.
  for (auto it = table->S.rbegin(); it != table->S.rend(); ++it) {
    if (it->T.empty()) continue;
    // A number above the highest is the normal end of the themes and stays silent; a gap is
    // logged. With a highest of 40, asking for 41 logs nothing, while a missing 17 does.
    if (nowTheme <= highest)
      engine::Log::Errorf("Theme table '{}' has no theme {}; showing its last theme instead.",
                          ThemeMessage::kTableResource, nowTheme);
    const size_t last = it->T.size() - 1;
    return Entry(*it, last, TableNumber(it->T[last].c, "a theme's level count \"c\""));
  }
  engine::Log::Errorf("Theme table '{}' holds no theme; the background stays empty.",
                      ThemeMessage::kTableResource);
  return std::nullopt;
}

}  // namespace game
