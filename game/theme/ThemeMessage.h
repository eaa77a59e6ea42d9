#pragma once
// The current theme: its number and completion level (kept in preferences), its texts and
// background from the theme table "gamedataenglish", and the theme colour from the scene's list.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/theme/ThemeFields.h"
#include "game/tools/StoredInt.h"

namespace game {

class ThemeMessage : public engine::Component, public ThemeFields {
 public:
  static constexpr const char* kTableResource = "gamedataenglish";
  static constexpr const char* kNowThemeKey = "NowTheme";
  static constexpr const char* kThemeUnlockLevelKey = "ThemeUnlockLevel";
  static constexpr const char* kPlaceSeparator = " \u25CF ";

  // The theme table records; every value is a JSON string.
  struct ThemeInfo {
    std::string t;  // theme number, over the whole table
    std::string s;  // "s": kept, not read elsewhere
    std::string n;  // name
    std::string f;  // title
    std::string q;  // place line: "Country ● Place"
    std::string w;  // introduction
    std::string c;  // levels that complete the theme
  };
  struct S {
    std::string s;             // series number
    std::string t;             // country
    std::vector<ThemeInfo> T;  // its themes, in order
    std::string c;             // not read
  };
  struct D {};
  struct Theme {
    std::vector<ThemeInfo> T;
  };
  struct GameData {
    std::vector<ThemeMessage::S> S;
    std::vector<ThemeMessage::D> D;
  };

  // The scene's theme; null before its object is created and after it is destroyed.
  inline static engine::Ref<ThemeMessage> Instance;

  // The theme's own fields (series, country, type, s, themeName, f, q, w, collectNumber,
  // imageIndex) come from ThemeFields.
  int nowTheme = 1;
  engine::SpritePtr imageSprite;
  std::string place;
  int unlockLevel = 0;
  engine::Color color = engine::Color::White();
  std::vector<engine::Color> themeColors;  // scene value; at least one

  // Reloads the current theme from the preferences and the table, then its sprite and colour.
  void Init();
  // Stores unlockLevel as the next theme's base and moves "NowTheme" on by one; no reload.
  void NowThemeIncrease();

  // "bgimages/" + country in lower case + "_0" + (imageIndex + 1).
  static std::string SpritePath(const std::string& country, int imageIndex);
  // The text after the first " ● " of a place line, up to the next one; empty without one.
  static std::string PlaceOf(const std::string& placeLine);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  StoredInt storedTheme_{kNowThemeKey, 1, 1, StoredInt::kMaxCount};
  StoredInt storedUnlockLevel_{kThemeUnlockLevelKey, 0, 0, StoredInt::kMaxCount};
};

void from_json(const nlohmann::json& j, ThemeMessage::ThemeInfo& v);
void from_json(const nlohmann::json& j, ThemeMessage::S& v);
void from_json(const nlohmann::json& j, ThemeMessage::D& v);
void from_json(const nlohmann::json& j, ThemeMessage::Theme& v);
void from_json(const nlohmann::json& j, ThemeMessage::GameData& v);

}  // namespace game
