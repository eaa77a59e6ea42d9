// The current theme from the preferences and the theme table, its sprite and its colour.
#include "game/theme/ThemeMessage.h"

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

using engine::Color;
using engine::Prefs;

// Checks how ThemeMessage turns a stored theme number into a table entry, a sprite, a colour and
// an unlock level. The static text helpers are tested alone; the fixture tests write preferences,
// then load through start-up or Init, and the last test walks the packaged table. The number runs
// through the whole table, while the sprite index starts again in each series. The colour list is
// reused from its start when the themes outnumber it.
const Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

struct PathCase {
  std::string country;
  int index;
  std::string path;
};

// The country is lower-cased with its spaces kept, and the zero-based index goes up by one after a
// fixed "_0": Egypt at 2 gives egypt_03.
TEST(ThemePathsTest, SpritePathFromTheCountryAndThePositionInTheSeries) {
  const PathCase cases[] = {
      {"Egypt", 0, "bgimages/egypt_01"},
      {"Egypt", 2, "bgimages/egypt_03"},
      {"India", 9, "bgimages/india_010"},  // the tenth theme: "_0" then 10
      {"New Zealand", 0, "bgimages/new zealand_01"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(ThemeMessage::SpritePath(c.country, c.index), c.path);
}

// The result is the piece between the first separator and the next one or the end, so a second
// separator cuts off "Nile". Text without the exact separator gives an empty string.
TEST(ThemePathsTest, PlaceIsTheTextAfterTheFirstSeparator) {
  EXPECT_EQ(ThemeMessage::PlaceOf("Egypt \u25CF Giza"), "Giza");
  EXPECT_EQ(ThemeMessage::PlaceOf("Egypt \u25CF Aswan \u25CF Nile"), "Aswan");
  EXPECT_EQ(ThemeMessage::PlaceOf("Egypt, Giza"), "");
  EXPECT_EQ(ThemeMessage::PlaceOf("Egypt\u25CFGiza"), "");  // the spaces belong to the separator
}

// The fixture table: Egypt with themes 1 (5 levels), 2 (7) and 3 (11); Peru with 4 (8) and 5 (9).
class ThemeMessageTest : public gametest::GameTest {
 protected:
  ThemeMessageTest() : GameTest(gametest::FixtureDir("themes")) {}
  // Preferences that a test wants seen at start-up must be set before this call; later ones need
  // Init.
  ThemeMessage& Make(std::vector<Color> colors = {kRed, kGreen, kBlue}) {
    engine::BuildScope scope;
    auto& t = Add<ThemeMessage>("ThemeMessage");
    t.themeColors = std::move(colors);
    return t;
  }
  // A missing sprite becomes "none", so the comparison fails with a readable message instead of
  // following a null reference.
  static std::string SpriteName(const ThemeMessage& t) {
    return t.imageSprite ? t.imageSprite->name() : "none";
  }
};

// With nothing stored the number is 1 and the starting level is 0, so the unlock level equals the
// theme's own 5 levels.
TEST_F(ThemeMessageTest, FirstStartIsThemeOneCompleteAtItsLevelCount) {
  ThemeMessage& t = Make();
  EXPECT_EQ(ThemeMessage::Instance.Get(), &t);
  EXPECT_EQ(t.nowTheme, 1);
  EXPECT_EQ(t.type, 1);
  EXPECT_EQ(t.series, 1);
  EXPECT_EQ(t.country, "Egypt");
  EXPECT_EQ(t.themeName, "Giza");
  EXPECT_EQ(t.f, "Giza title");
  EXPECT_EQ(t.w, "Giza introduction");
  EXPECT_EQ(t.place, "Giza");
  EXPECT_EQ(t.collectNumber, 5);
  EXPECT_EQ(t.unlockLevel, 5);
  EXPECT_EQ(t.imageIndex, 0);
  EXPECT_EQ(SpriteName(t), "bgimages/egypt_01");
  EXPECT_EQ(t.color, kRed);
}

TEST_F(ThemeMessageTest, NextThemeStartsFromTheFinishedThemesLevel) {
  ThemeMessage& t = Make();
  t.NowThemeIncrease();
  // The unlock level of the finished theme becomes the base for the next one: 5 is stored here,
  // and Init then adds the 7 levels of theme 2 to reach 12.
  EXPECT_EQ(Prefs::GetInt(ThemeMessage::kThemeUnlockLevelKey), 5);
  EXPECT_EQ(Prefs::GetInt(ThemeMessage::kNowThemeKey), 2);
  EXPECT_EQ(t.themeName, "Giza");  // nothing reloads until Init
  t.Init();
  EXPECT_EQ(t.themeName, "Nile");
  EXPECT_EQ(t.place, "Aswan");
  EXPECT_EQ(t.unlockLevel, 12);
  EXPECT_EQ(SpriteName(t), "bgimages/egypt_02");
  EXPECT_EQ(t.color, kGreen);
}

// Egypt uses up numbers 1 to 3, so 4 is the first entry of Peru and its sprite index is 0 again.
TEST_F(ThemeMessageTest, ThemeNumbersRunOnAcrossSeriesAndSpritesStartAgain) {
  Prefs::SetInt(ThemeMessage::kNowThemeKey, 4);
  ThemeMessage& t = Make();
  EXPECT_EQ(t.series, 2);
  EXPECT_EQ(t.country, "Peru");
  EXPECT_EQ(t.imageIndex, 0);
  EXPECT_EQ(SpriteName(t), "bgimages/peru_01");
  EXPECT_EQ(t.color, kRed);  // three colours: themes 1, 4 and 7 share the first
}

struct StoredCase {
  int stored;
  std::string name, sprite;
  // The base of 20 stored for the case plus the level count of the theme that is shown.
  int unlock;
};

// The number is held between 1 and 5 before the look-up: -3 shows Giza and 40 shows Lima. The same
// object is loaded again for each case, so values left from the case before would be noticed.
TEST_F(ThemeMessageTest, StoredNumbersOutsideTheTableStayOnItsEnds) {
  const StoredCase cases[] = {
      {0, "Giza", "bgimages/egypt_01", 20 + 5},
      {-3, "Giza", "bgimages/egypt_01", 20 + 5},
      {5, "Lima", "bgimages/peru_02", 20 + 9},
      {6, "Lima", "bgimages/peru_02", 20 + 9},  // past the last theme: the last theme, once more
      {40, "Lima", "bgimages/peru_02", 20 + 9},
  };
  ThemeMessage& t = Make();
  for (const StoredCase& c : cases) {
    Prefs::SetInt(ThemeMessage::kNowThemeKey, c.stored);
    Prefs::SetInt(ThemeMessage::kThemeUnlockLevelKey, 20);
    t.Init();
    EXPECT_EQ(t.themeName, c.name) << c.stored;
    EXPECT_EQ(SpriteName(t), c.sprite) << c.stored;
    EXPECT_EQ(t.unlockLevel, c.unlock) << c.stored;
    // The colour follows the corrected number, not the stored one: 40 taken directly would give
    // (40 - 1) % 3 = 0, red, while theme 5 gives (5 - 1) % 3 = 1, green.
    EXPECT_EQ(t.color, c.name == "Giza" ? kRed : kGreen) << c.stored;  // theme 5 has the second colour
  }
}

// Here the number past the end is already stored when the object starts. With a single colour in
// the list, every theme number maps to it.
TEST_F(ThemeMessageTest, AfterTheLastThemeAFreshStartStillHasATheme) {
  Prefs::SetInt(ThemeMessage::kNowThemeKey, 6);
  ThemeMessage& t = Make({kBlue});
  EXPECT_EQ(t.themeName, "Lima");
  EXPECT_EQ(t.place, "Lima");
  EXPECT_TRUE(t.imageSprite);
  EXPECT_EQ(t.color, kBlue);
}

TEST_F(ThemeMessageTest, AnEmptyColourListLeavesTheColourAndSaysSo) {
  // The capture has to exist before Make, because the message is written during start-up. The rest
  // of the theme still loads without colours.
  engine::LogCapture log;
  ThemeMessage& t = Make({});
  EXPECT_EQ(t.color, Color::White());
  EXPECT_EQ(t.themeName, "Giza");
  EXPECT_TRUE(log.Contains("no theme colours"));
}

TEST_F(ThemeMessageTest, InstanceIsClearedWhenItsObjectIsDestroyed) {
  ThemeMessage& t = Make();
  // After this t refers to a destroyed object, so the test may look at nothing but Instance.
  engine::Object::DestroyImmediate(&t.gameObject());
  EXPECT_FALSE(ThemeMessage::Instance);
}

// The packaged table and pictures: every theme from 1 on, once, each with its picture.
class PackagedThemesTest : public gametest::GameTest {
 protected:
  PackagedThemesTest() : GameTest(gametest::AssetResources()) {}
};

TEST_F(PackagedThemesTest, EveryThemeHasItsBackgroundPicture) {
  auto table = engine::Resources::Load<ThemeMessage::GameData>(ThemeMessage::kTableResource);
  ASSERT_TRUE(table);
  std::set<int> numbers;
  int count = 0;
  for (const auto& series : table->S)
    for (size_t i = 0; i < series.T.size(); ++i) {
      ++count;
      numbers.insert(std::stoi(series.T[i].t));
      const std::string path = ThemeMessage::SpritePath(series.t, static_cast<int>(i));
      EXPECT_TRUE(engine::Resources::ResolvePath(path, {".png", ".jpg", ".jpeg"})) << path;
      EXPECT_FALSE(ThemeMessage::PlaceOf(series.T[i].q).empty()) << series.T[i].q;
    }
  // Stops on an empty table, since the first and last elements of an empty set must not be read
  // below.
  ASSERT_GT(count, 0);
  // The set drops repeats, so equal sizes mean no number occurs twice. Together with a lowest of 1
  // and a highest of count, that leaves no gap: three themes can only be 1, 2 and 3.
  EXPECT_EQ(static_cast<int>(numbers.size()), count);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), count);
}

}  // namespace
}  // namespace game
