// The world background shows the current theme's picture over the whole camera view.
#include "game/theme/BackgroundCtrl.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/theme/ThemeMessage.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

// Builds a camera, a theme and a background, then checks the sprite and scale that BackgroundCtrl
// gives its renderer. The theme has to exist before the background is made, because the picture is
// taken from it at start-up; later theme changes need a call to ChangeSprite.
class BackgroundCtrlTest : public gametest::GameTest {
 protected:
  BackgroundCtrlTest() : GameTest(gametest::FixtureDir("themes")) {
    auto& cam = engine::Object::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
  }
  engine::SpriteRenderer& MakeBackground() {
    engine::BuildScope scope;
    auto& bg = engine::Object::Create("Background");
    auto& renderer = bg.AddComponent<engine::SpriteRenderer>();
    bg.AddComponent<BackgroundCtrl>();
    return renderer;
  }
  void MakeTheme() {
    // Start-up waits for the scope to close, so themeColors is already filled when the theme reads
    // it.
    engine::BuildScope scope;
    Add<ThemeMessage>("ThemeMessage").themeColors = {engine::Color::White()};
  }
};

TEST_F(BackgroundCtrlTest, ShowsTheThemePictureCoveringTheView) {
  MakeTheme();
  engine::SpriteRenderer& renderer = MakeBackground();
  ASSERT_TRUE(renderer.sprite);
  EXPECT_EQ(renderer.sprite->name(), "bgimages/egypt_01");
  // A 4x8 pixel picture (0.04 x 0.08 units) over a 10.8 x 19.2 view: the width decides.
  const engine::Vector3 scale = renderer.transform().localScale();
  // 10.8 / 0.04 = 270 beats 19.2 / 0.08 = 240; the smaller factor would leave strips uncovered at
  // the sides.
  EXPECT_FLOAT_EQ(scale.x, 10.8f / 0.04f);
  EXPECT_FLOAT_EQ(scale.y, scale.x);
}

TEST_F(BackgroundCtrlTest, FollowsTheThemeWhenAskedAgain) {
  MakeTheme();
  engine::SpriteRenderer& renderer = MakeBackground();
  // This stores the next theme number without loading it, so ChangeSprite must get the theme read
  // again before it takes the picture.
  ThemeMessage::Instance->NowThemeIncrease();
  renderer.GetComponent<BackgroundCtrl>()->ChangeSprite();
  EXPECT_EQ(renderer.sprite->name(), "bgimages/egypt_02");
  // 8x4 pixels: now the height decides.
  EXPECT_FLOAT_EQ(renderer.transform().localScale().x, 19.2f / 0.04f);
}

TEST_F(BackgroundCtrlTest, WithoutAThemeNothingChanges) {
  engine::SpriteRenderer& renderer = MakeBackground();
  // A frame is run so that a change made after start-up would show too.
  engine.Step(1.0f / 60);
  EXPECT_FALSE(renderer.sprite);
  EXPECT_EQ(renderer.transform().localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace game
