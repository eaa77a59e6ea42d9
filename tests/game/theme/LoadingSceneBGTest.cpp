// The loading screen's themed picture: the current theme's sprite, faded in over 1.5 s.
#include "game/theme/LoadingSceneBG.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

// Starts a LoadingSceneBG on a transparent UI image and follows the sprite, the theme fields and
// the fade. The preferences are written before Make, since the component reads them at start-up.
// No ThemeMessage object is needed; just its preference keys are used.
class LoadingSceneBGTest : public gametest::GameTest {
 protected:
  LoadingSceneBGTest() : GameTest(gametest::FixtureDir("themes")) {
    auto& canvas = engine::Object::CreateUI("Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    image = &engine::Object::CreateUI("BG", &canvas).AddComponent<engine::Image>();
    image->color.a = 0;
  }
  LoadingSceneBG& Make() {
    engine::BuildScope scope;
    auto& bg = Add<LoadingSceneBG>("LoadingSceneBG");
    bg.imageSprite = image;
    return bg;
  }
  engine::Image* image = nullptr;
};

TEST_F(LoadingSceneBGTest, ShowsTheCurrentThemeAndFadesIn) {
  engine::Prefs::SetInt(ThemeMessage::kNowThemeKey, 2);
  engine::Prefs::SetInt(ThemeMessage::kThemeUnlockLevelKey, 5);
  LoadingSceneBG& bg = Make();
  EXPECT_EQ(bg.themeName, "Nile");
  EXPECT_EQ(bg.place, "Aswan");
  // The stored level 5 plus the 7 levels of theme 2.
  EXPECT_EQ(bg.unlockLevel, 12);
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->name(), "bgimages/egypt_02");
  // Thirty frames are 0.5 s, inside the 1.5 s fade; the 70 below bring it to about 1.67 s, past
  // its end.
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
  EXPECT_GT(image->color.a, 0.0f);
  EXPECT_LT(image->color.a, 1.0f);
  for (int i = 0; i < 70; ++i) engine.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

// The fixture table ends at theme 5, so a stored 9 falls back to that theme's picture.
TEST_F(LoadingSceneBGTest, PastTheLastThemeShowsTheLastTheme) {
  engine::Prefs::SetInt(ThemeMessage::kNowThemeKey, 9);
  Make();
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->name(), "bgimages/peru_02");
}

}  // namespace
}  // namespace game
