#include "game/theme/ThemeMessage.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/storage/JsonFields.h"
#include "engine/storage/Prefs.h"
#include "game/level/LevelManager.h"
#include "game/theme/ThemeTable.h"

namespace game {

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
  // JSON keys are case-sensitive: "t" is the country, "T" the array of themes.
  engine::ReadField(j, "T", v.T);
  engine::ReadField(j, "c", v.c);
}
// Reads nothing, so entries of "D" become empty records.
void from_json(const nlohmann::json&, ThemeMessage::D&) {}
void from_json(const nlohmann::json& j, ThemeMessage::Theme& v) { engine::ReadField(j, "T", v.T); }
void from_json(const nlohmann::json& j, ThemeMessage::GameData& v) {
  engine::ReadField(j, "S", v.S);
  engine::ReadField(j, "D", v.D);
}

std::string ThemeMessage::SpritePath(const std::string& country, int imageIndex) {
  std::string lower = country;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) {
    // Only ASCII letters change, whatever the locale; "France" with index 0 gives
    // "bgimages/france_01".
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  });
  return "bgimages/" + lower + "_0" + std::to_string(imageIndex + 1);
}

std::string ThemeMessage::PlaceOf(const std::string& placeLine) {
  const std::string_view sep = kPlaceSeparator;
  const size_t first = placeLine.find(sep);
  if (first == std::string::npos) return {};
  // The separator's size is in bytes, so its multi-byte dot is skipped whole. "France ● Paris"
  // gives "Paris", and "A ● B ● C" gives "B".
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
  nowTheme = storedTheme_.Get();
  unlockLevel = storedUnlockLevel_.Get();

  // Not used here: the read reports the level to the advertisement facade.
  if (LevelManager::Instance) LevelManager::Instance->FakeLevelNum();

  const std::optional<ThemeFields> theme = FindTheme(nowTheme);
  if (theme) {
    static_cast<ThemeFields&>(*this) = *theme;
    place = PlaceOf(q);
    if (q.find(kPlaceSeparator) == std::string::npos)
      engine::Log::Errorf(
          "Theme table '{}': theme {} has the place line \"{}\" without \"{}\"; no place shown.",
          kTableResource, type, q, kPlaceSeparator);
    imageSprite = engine::LoadSprite(SpritePath(country, imageIndex));
  }
  unlockLevel = StoredInt::Keep(static_cast<long long>(unlockLevel) + collectNumber, 0, StoredInt::kMaxCount);

  if (themeColors.empty()) {
    engine::Log::Error("ThemeMessage has no theme colours; the colour stays as it was.");
    return;
  }
  // The colour of the theme shown (the last one past the end of the table).
  const int shown = theme ? type : nowTheme;
  const long long count = static_cast<long long>(themeColors.size());
  color = themeColors[static_cast<size_t>(((shown - 1LL) % count + count) % count)];
}

void ThemeMessage::NowThemeIncrease() {
  storedUnlockLevel_.Set(unlockLevel);
  nowTheme = StoredInt::Keep(nowTheme + 1LL, 1, StoredInt::kMaxCount);
  storedTheme_.Set(nowTheme);
}

}  // namespace game
