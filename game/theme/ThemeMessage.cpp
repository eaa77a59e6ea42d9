#include "game/theme/ThemeMessage.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "game/level/DecimalText.h"
#include "game/level/LevelManager.h"

namespace game {
namespace {

// A number of the theme table; a bad one is a packaging fault, logged, and reads as 0.
int TableNumber(const std::string& text, std::string_view what) {
  if (auto v = ParseDecimal(text)) return *v;
  engine::Log::Errorf("Theme table '{}': {} \"{}\" is not a decimal number; using 0. Regenerate the theme table.",
                      ThemeMessage::kTableResource, what, text);
  return 0;
}

std::optional<ThemeMessage::GameData> LoadTable() {
  try {
    return engine::Resources::Load<ThemeMessage::GameData>(ThemeMessage::kTableResource);
  } catch (const engine::ResourceError& e) {
    engine::Log::Errorf("Theme table '{}' is damaged ({}); the theme is left as it was.",
                        ThemeMessage::kTableResource, e.what());
    return std::nullopt;
  }
}

}  // namespace

void from_json(const nlohmann::json& j, ThemeMessage::ThemeInfo& v) {
  engine::ReadField(j, "t", v.t);
  engine::ReadField(j, "s", v.s);
  engine::ReadField(j, "n", v.n);
  engine::ReadField(j, "f", v.f);
  engine::ReadField(j, "q", v.q);
  engine::ReadField(j, "w", v.w);
  engine::ReadField(j, "c", v.c);
}
void from_json(const nlohmann::json& j, ThemeMessage::S& v) {
  engine::ReadField(j, "s", v.s);
  engine::ReadField(j, "t", v.t);
  engine::ReadField(j, "T", v.T);
  engine::ReadField(j, "c", v.c);
}
void from_json(const nlohmann::json&, ThemeMessage::D&) {}
void from_json(const nlohmann::json& j, ThemeMessage::Theme& v) { engine::ReadField(j, "T", v.T); }
void from_json(const nlohmann::json& j, ThemeMessage::GameData& v) {
  engine::ReadField(j, "S", v.S);
  engine::ReadField(j, "D", v.D);
}

std::string ThemeMessage::SpritePath(const std::string& country, int imageIndex) {
  std::string lower = country;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
  return "bgimages/" + lower + "_0" + std::to_string(imageIndex + 1);
}

std::string ThemeMessage::PlaceOf(const std::string& placeLine) {
  const std::string_view sep = kPlaceSeparator;
  const size_t first = placeLine.find(sep);
  if (first == std::string::npos) return {};
  const size_t start = first + sep.size();
  const size_t second = placeLine.find(sep, start);
  return placeLine.substr(start, second == std::string::npos ? std::string::npos : second - start);
}

void ThemeMessage::Awake() {
  Instance = this;
  Init();
}

void ThemeMessage::OnDestroy() {
  if (Instance == this) Instance.Reset();
}

void ThemeMessage::Init() {
  // A stored number below 1 is no theme; the first theme is meant.
  nowTheme = std::max(1, engine::Prefs::GetInt(kNowThemeKey, 1));
  unlockLevel = engine::Prefs::GetInt(kThemeUnlockLevelKey, 0);

  // Not used here: the read reports the level to the advertisement facade.
  if (LevelManager::Instance) LevelManager::Instance->FakeLevelNum();

  const std::optional<GameData> table = LoadTable();
  const S* foundSeries = nullptr;
  const ThemeInfo* foundTheme = nullptr;
  int foundIndex = 0;
  int foundLevels = 0;
  int highestTheme = 0;
  if (table) {
    for (const S& series : table->S) {
      for (size_t i = 0; i < series.T.size() && !foundTheme; ++i) {
        const ThemeInfo& theme = series.T[i];
        const int levels = TableNumber(theme.c, "a theme's level count \"c\"");
        const int number = TableNumber(theme.t, "a theme number \"t\"");
        highestTheme = std::max(highestTheme, number);
        if (number == nowTheme) {
          foundSeries = &series, foundTheme = &theme, foundIndex = static_cast<int>(i), foundLevels = levels;
        }
      }
      if (foundTheme) break;
    }
    // Past the last theme (or a gap in the table) the game stays on the table's last theme:
    // its picture, its colour and one more round of its levels.
    if (!foundTheme) {
      for (auto it = table->S.rbegin(); it != table->S.rend() && !foundTheme; ++it)
        if (!it->T.empty()) {
          foundSeries = &*it, foundTheme = &it->T.back(), foundIndex = static_cast<int>(it->T.size()) - 1;
          foundLevels = TableNumber(foundTheme->c, "a theme's level count \"c\"");
        }
      if (foundTheme && nowTheme <= highestTheme)
        engine::Log::Errorf("Theme table '{}' has no theme {}; showing its last theme instead.", kTableResource,
                            nowTheme);
    }
  }

  if (foundTheme) {
    series = TableNumber(foundSeries->s, "a series number \"s\"");
    country = foundSeries->t;
    type = TableNumber(foundTheme->t, "a theme number \"t\"");
    s = TableNumber(foundTheme->s, "a theme's \"s\"");
    themeName = foundTheme->n;
    f = foundTheme->f;
    q = foundTheme->q;
    w = foundTheme->w;
    collectNumber = foundLevels;
    imageIndex = foundIndex;

    place = PlaceOf(q);
    if (q.find(kPlaceSeparator) == std::string::npos)
      engine::Log::Errorf("Theme table '{}': theme {} has the place line \"{}\" without \"{}\"; no place shown.",
                          kTableResource, type, q, kPlaceSeparator);
    imageSprite = engine::LoadSprite(SpritePath(country, imageIndex));
  } else {
    engine::Log::Errorf("Theme table '{}' holds no theme; the background stays empty.", kTableResource);
  }
  unlockLevel = unlockLevel + collectNumber;

  if (themeColors.empty()) {
    engine::Log::Error("ThemeMessage has no theme colours; the colour stays as it was.");
    return;
  }
  // The colour of the theme shown (the last one past the end of the table).
  const int shown = foundTheme ? type : nowTheme;
  const int count = static_cast<int>(themeColors.size());
  color = themeColors[static_cast<size_t>((((shown - 1) % count) + count) % count)];
}

void ThemeMessage::NowThemeIncrease() {
  engine::Prefs::SetInt(kThemeUnlockLevelKey, unlockLevel);
  nowTheme = nowTheme + 1;
  engine::Prefs::SetInt(kNowThemeKey, nowTheme);
}

}  // namespace game
