// The gem counter and the stocks as the game scene builds them: where the counter rests, what it
// shows on a fresh start, that a tap on it reaches its button, the pages it makes way for, and
// its shake at a refused spend.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/economy/TagIDs.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

class GemCounter : public GameSceneTest {};

TEST_F(GemCounter, RestsAtTheTopLeftShowingTheFreshBalance) {
  UseNullRenderer();
  LoadGameScene();
  Seconds(1);
  engine::Object* counter = engine::Object::Find("Canvas/GemManager");
  ASSERT_NE(counter, nullptr);
  game::GemManager* gems = counter->GetComponent<game::GemManager>();
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(game::GemManager::Instance.Get(), gems);
  ASSERT_TRUE(gems->gemNumText);
  EXPECT_EQ(&gems->gemNumText->gameObject(), counter->FindChild("GemNum"));
  EXPECT_EQ(gems->gemNumText->text, "1000");
  engine::RectTransform& rect = *counter->rectTransform();
  EXPECT_EQ(rect.anchorMin(), (engine::Vector2{0, 1}));
  EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{180, -70}));
  ASSERT_TRUE(game::PropManager::Instance);
  EXPECT_EQ(game::PropManager::Instance->RocketNum(), 10);

  // A tap on the counter (design pixels from the bottom-left) is taken by its own button.
  int clicks = 0;
  auto* button = counter->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.AddListener([&clicks] { ++clicks; });
  engine::Input::InjectPointerDown({180, 1920 - 70});
  Frames(1);
  engine::Input::InjectPointerUp({180, 1920 - 70});
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

float CounterY() { return game::GemManager::Instance->rectTransform()->anchoredPosition().y; }
float CounterX() { return game::GemManager::Instance->rectTransform()->anchoredPosition().x; }

// A page that covers the top of the screen takes the counter out of view while open; when the
// page goes, the counter comes back to its rest.
TEST_F(GemCounter, ComesBackWhenTheLessonOrTheSettingsPageThatTookItAwayGoes) {
  struct Case {
    const char* page;
    int level;  // 0: the home screen
    const char* open;  // tapped; none for a lesson, which opens on its own
    const char* close;
  } cases[] = {
      {"the hint lesson", 2, nullptr, "Guide/Hint/HintButton"},
      {"the settings page", 0, "Canvas/StartPanel/TopBar/SettingsButton", "Canvas/SettingPanel/Card/CloseButton"},
  };
  UseNullRenderer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    engine::Prefs::Close();
    withTutorials = c.open == nullptr;
    if (c.level > 0) {
      engine::Prefs::SetInt(game::TagIDs::FakeLevelNum, c.level);
      LoadGameSceneInPlay();
    } else {
      LoadGameScene();
      Seconds(0.5f);
    }
    if (c.open) Tap(c.open);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(CounterY(), game::GemManager::kHiddenY) << "out of view while the page is open";
    Tap(c.close);
    Seconds(1);
    EXPECT_FLOAT_EQ(CounterY(), game::GemManager::kShownY) << "back";
  }
}

// A spend the balance cannot cover: the counter shakes sideways, then rests where it was.
TEST_F(GemCounter, ShakesWhenARefusedSpendOpensTheShop) {
  UseNullRenderer();
  engine::Prefs::SetInt(game::TagIDs::SavedGemNum, 10);
  LoadGameScene();
  Seconds(0.5f);
  Tap("Canvas/GemManager");
  Seconds(0.6f);
  float least = CounterX(), most = CounterX();
  Tap("Canvas/ShopPanel/Container/HintPackRow/HintPack");
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    least = std::min(least, CounterX());
    most = std::max(most, CounterX());
  }
  EXPECT_LE(least, 151) << "to the left";
  EXPECT_GE(most, 209) << "and to the right";
  EXPECT_FLOAT_EQ(CounterX(), game::GemManager::kRestX);
  EXPECT_EQ(engine::Prefs::GetInt(game::TagIDs::SavedGemNum), 10) << "nothing spent";
}

}  // namespace
}  // namespace apptest
