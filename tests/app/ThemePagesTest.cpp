// The theme progress on the real game scene: the level-end page's bar and when its buttons
// appear, and a theme's last level through the claim page and the change page to the next
// theme's background and colour, with the level and the theme moving on together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/levelend/LevelEndRecord.h"
#include "game/theme/ThemeMessage.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

constexpr const char* kPage = "Canvas/EndPanel/Page";
constexpr const char* kView = "Canvas/EndPanel/Page/Progress/ThemeProgress";
constexpr const char* kCount = "Canvas/EndPanel/Page/Progress/ThemeProgress/ThemeCount";
constexpr const char* kFill = "Canvas/EndPanel/Page/Progress/ThemeProgress/ThemeBar/Fill";
constexpr const char* kRestingPicture = "Canvas/EndPanel/Page/Progress/ThemeProgress/ThemePicture";
constexpr const char* kClaimPage = "Canvas/EndPanel/Page/ThemeClaim";
constexpr const char* kFlyingPicture = "Canvas/EndPanel/Page/ThemeClaim/ThemePicture";
constexpr const char* kClaim = "Canvas/EndPanel/Page/ThemeClaim/ClaimButton";
constexpr const char* kChangePage = "Canvas/EndPanel/ThemeChange";
constexpr const char* kContinue = "Canvas/EndPanel/ThemeChange/ContinueButton";
const char* const kButtons[] = {"Canvas/EndPanel/Page/DoubleButton", "Canvas/EndPanel/Page/NextLevelButton",
                                "Canvas/EndPanel/Page/HomeButton"};
constexpr int kFirstThemeLevels = 10;  // the packaged table's first theme

class ThemePages : public GameSceneTest {
 protected:
  ThemePages() { UseNullRenderer(); }

  static engine::Object* Find(const std::string& path) { return app::ScriptPlayer::FindByPath(path); }
  static engine::Object& At(const std::string& path) {
    engine::Object* o = Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  static bool On(const std::string& path) { return At(path).activeInHierarchy(); }
  static std::string Count() { return At(kCount).GetComponent<engine::Text>()->text; }
  static float Fill() { return At(kFill).GetComponent<engine::Image>()->fillAmount(); }
  static float Scale(const std::string& path) { return At(path).transform().localScale().x; }
  static float ViewAlpha() { return At(kView).GetComponent<engine::CanvasGroup>()->alpha; }
  // The turn about Z in -180..180 degrees.
  static float Tilt(const std::string& path) {
    const float z = At(path).transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  static float CounterY() { return game::GemManager::Instance->rectTransform()->anchoredPosition().y; }
  static int Stored(const char* key, int byDefault) { return engine::Prefs::GetInt(key, byDefault); }
  static engine::SpritePtr WorldBackground() {
    return At("Background").GetComponent<engine::SpriteRenderer>()->sprite;
  }

  // The stored level's words swiped after one wrong word (so no perfect-clearance page), up to the
  // moment the level-end page opens.
  void PlayToTheLevelEnd(const std::string& wrongWord) {
    for (int i = 0; i < 600 && !On("Play"); ++i) Frames(1);
    const auto wrong = app::SwipePath(wrongWord);
    ASSERT_FALSE(wrong.empty()) << wrongWord;
    for (int i = 0; i < 600 && !app::WheelTakesInput(wrong); ++i) Frames(1);
    Swipe(wrong);
    Seconds(1);
    std::vector<std::string> words;
    for (const auto& info : game::LevelMessage::Instance->wordInfos) words.push_back(info.word);
    for (const std::string& word : words) {
      SpellWord(word);
      if (HasFatalFailure()) return;
      Seconds(0.2f);
    }
    for (int i = 0; i < 600 && !On(kPage); ++i) Frames(1);
    ASSERT_TRUE(On(kPage));
  }
};

// The theme's last level: 10/10, then the claim page with the picture flown onto it and no
// buttons; claim moves the theme on at once and opens the change page, whose world
// background follows 0.5 s later; continue pays 15 once and plays the next level in the next
// theme's colour, whose level end counts 0/10 then 1/10 with the progress view back and the
// buttons growing in one after the other.
TEST_F(ThemePages, TheLastLevelOfAThemeLeadsThroughClaimAndChangeToTheNextTheme) {
  engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, kFirstThemeLevels);
  LoadGameSceneInPlay();
  const engine::SpritePtr firstBackground = WorldBackground();
  ASSERT_TRUE(firstBackground);
  PlayToTheLevelEnd("WOT");
  EXPECT_EQ(Count(), "9/10");
  Seconds(1.7f);
  EXPECT_EQ(Count(), "10/10");
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_FALSE(On(kClaimPage)) << "the claim page waits half a second";
  Seconds(0.6f);
  EXPECT_TRUE(On(kClaimPage));
  Seconds(1.2f);
  EXPECT_LT(ViewAlpha(), 0.01f) << "the progress view has faded";
  ASSERT_NE(Find(kFlyingPicture), nullptr) << "the picture flew onto the claim page";
  EXPECT_NEAR(Scale(kFlyingPicture), 4.5f, 1e-3);
  EXPECT_NEAR(Tilt(kFlyingPicture), 0, 1e-2);
  {
    // Grown 4.5 times, the frame's rounded corners are drawn from at least one texel a pixel at the
    // phone's own size (design pixels are output pixels at 1080x1920): an enlarged small corner
    // shows as steps.
    const auto* frame = At(kFlyingPicture).GetComponent<engine::Image>();
    ASSERT_TRUE(frame && frame->sprite);
    EXPECT_GE(frame->pixelsPerUnitMultiplier / Scale(kFlyingPicture), 1.0f);
  }
  Seconds(2);
  for (const char* button : kButtons) EXPECT_EQ(Scale(button), 0) << button << " never appears";

  const int gems = game::GemManager::Instance->GemNum();
  Tap(kClaim);
  EXPECT_TRUE(On(kChangePage));
  // Stored together: the next theme, and the note that level 10's end is under way (a stop from
  // here on finishes it at the next start); the level moves on with the continue button.
  EXPECT_EQ(Stored(game::LevelManager::kFakeLevelNumKey, 1), kFirstThemeLevels);
  EXPECT_EQ(Stored(game::LevelEndRecord::kKey, 0), kFirstThemeLevels);
  EXPECT_EQ(Stored(game::ThemeMessage::kNowThemeKey, 1), 2);
  EXPECT_EQ(Stored(game::ThemeMessage::kThemeUnlockLevelKey, 0), kFirstThemeLevels);
  Seconds(0.35f);
  EXPECT_EQ(WorldBackground(), firstBackground) << "the world background changes after 0.5 s";
  Seconds(0.3f);
  EXPECT_NE(WorldBackground(), firstBackground);
  EXPECT_EQ(WorldBackground(), game::ThemeMessage::Instance->imageSprite);
  EXPECT_FALSE(On(kClaimPage)) << "the claim page closed after its fade";
  ASSERT_NE(Find(kRestingPicture), nullptr) << "the picture is back in the progress view";
  EXPECT_NEAR(Scale(kRestingPicture), 1, 1e-4);
  EXPECT_NEAR(Tilt(kRestingPicture), -15, 1e-2);
  Seconds(1);
  EXPECT_FLOAT_EQ(CounterY(), game::GemManager::kHiddenY) << "the gem counter stays out of view";

  Tap(kContinue);
  EXPECT_FALSE(On(kChangePage));
  EXPECT_FALSE(On(kPage));
  EXPECT_EQ(game::GemManager::Instance->GemNum(), gems + 15);
  EXPECT_EQ(Stored(game::LevelManager::kFakeLevelNumKey, 1), kFirstThemeLevels + 1) << "advanced once";
  EXPECT_FALSE(engine::Prefs::HasKey(game::LevelEndRecord::kKey));
  Seconds(0.6f);
  ASSERT_TRUE(On("Play"));
  EXPECT_FLOAT_EQ(CounterY(), game::GemManager::kShownY) << "the gem counter is back";
  game::ThemeMessage& theme = *game::ThemeMessage::Instance;
  EXPECT_EQ(theme.nowTheme, 2);
  EXPECT_EQ(theme.color, theme.themeColors[1]);

  PlayToTheLevelEnd("DD");
  EXPECT_FALSE(On(kClaimPage));
  EXPECT_FLOAT_EQ(ViewAlpha(), 1) << "the progress view is back after the theme completion";
  EXPECT_EQ(Count(), "0/10");
  EXPECT_FLOAT_EQ(Fill(), 0);
  for (const char* button : kButtons) EXPECT_EQ(Scale(button), 0) << button;
  Seconds(1.7f);
  EXPECT_EQ(Count(), "1/10");
  EXPECT_FLOAT_EQ(Fill(), 0.1f);
  Seconds(0.45f);
  EXPECT_NEAR(Scale(kButtons[0]), 1, 1e-4) << "the double button has grown in by 2.0 s";
  EXPECT_EQ(Scale(kButtons[1]), 0);
  Seconds(1.3f);
  for (const char* button : {kButtons[1], kButtons[2]})
    EXPECT_NEAR(Scale(button), 1, 1e-4) << button << " has grown in by 3.4 s";
}

// Claim pressed while the picture is still on its way: it goes back to its resting pose all the
// same, and stays there.
TEST_F(ThemePages, AClaimBeforeTheFlightEndsPutsThePictureBackAtRest) {
  engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, kFirstThemeLevels);
  LoadGameSceneInPlay();
  PlayToTheLevelEnd("WOT");
  Seconds(2.2f);
  ASSERT_TRUE(On(kClaimPage));
  Seconds(0.2f);  // the flight has most of its second to go
  Tap(kClaim);
  Seconds(1.5f);
  ASSERT_NE(Find(kRestingPicture), nullptr);
  engine::Object& picture = At(kRestingPicture);
  EXPECT_NEAR(picture.transform().localScale().x, 1, 1e-4);
  EXPECT_NEAR(Tilt(kRestingPicture), -15, 1e-2);
  const engine::Vector2 at = picture.rectTransform()->anchoredPosition();
  EXPECT_NEAR(at.x, 330, 1e-2);
  EXPECT_NEAR(at.y, 0, 1e-2);
}

}  // namespace
}  // namespace apptest
