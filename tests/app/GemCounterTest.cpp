// The gem counter and the stocks as the game scene builds them: where the counter rests, what it
// shows on a fresh start, and that a tap on it reaches its button.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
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

}  // namespace
}  // namespace apptest
