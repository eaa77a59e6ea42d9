// The developers' panel on the real game scene: nothing of it in a player's run; in a development
// run its open button shows, opens the panel over the game with its read-outs filled, and the
// panel's buttons toggle the frame-rate read-out and close it.
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "services/ads/DebugManager.h"
#include "services/ads/FPS.h"
#include "services/overseas/AdsTest.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

class DebugPanelSceneTest : public GameSceneTest {
 protected:
  DebugPanelSceneTest() : development_(engine::Application::isDevelopmentBuild()) {}
  ~DebugPanelSceneTest() override { engine::Application::SetDevelopmentBuild(development_); }

  std::string TextAt(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    if (!o) return "(none)";
    auto* text = o->GetComponent<engine::Text>();
    return text ? text->text : "(no text)";
  }

 private:
  bool development_;
};

TEST_F(DebugPanelSceneTest, APlayersRunHasNoDebugControl) {
  engine::Application::SetDevelopmentBuild(false);
  LoadGameSceneInPlay();
  EXPECT_TRUE(engine.ComponentsOfType<services::DebugManager>(false).empty());
  EXPECT_TRUE(engine.ComponentsOfType<services::AdsTest>(false).empty());
  EXPECT_TRUE(engine.ComponentsOfType<services::FPS>(false).empty());
  EXPECT_FALSE(services::DebugManager::instance);
}

TEST_F(DebugPanelSceneTest, ADevelopmentRunOpensThePanelFromItsButton) {
  engine::Application::SetDevelopmentBuild(true);
  LoadGameScene();
  Seconds(1);
  engine::Object* panel = app::ScriptPlayer::FindByPath("DebugManager/DebugPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  Tap("DebugManager/OpenButton");
  EXPECT_TRUE(panel->activeSelf());
  // Every read-out was found by name and shows its value.
  auto* debug = services::DebugManager::instance.Get();
  ASSERT_NE(debug, nullptr);
  for (auto* text : {debug->afkTimeText.Get(), debug->afkCdText.Get(), debug->forceTimeText.Get(),
                     debug->forceCdText.Get(), debug->interTimeText.Get(), debug->interCdText.Get(),
                     debug->bannerTimeText.Get(), debug->bannerHistText.Get()})
    EXPECT_NE(text, nullptr);
  EXPECT_EQ(debug->interCdText->text, "30");
  EXPECT_EQ(debug->forceCdText->text, "60");
  EXPECT_EQ(debug->interTimeText->text, services::DebugManager::Seconds(debug->interTime));
  EXPECT_NE(debug->interTime, 0);

  engine::Object* fps = app::ScriptPlayer::FindByPath("DebugManager/FPS");
  ASSERT_NE(fps, nullptr);
  EXPECT_FALSE(fps->activeSelf());
  Tap("DebugManager/DebugPanel/Buttons/FpsButton");
  EXPECT_TRUE(fps->activeSelf());
  Seconds(1.2f);
  EXPECT_EQ(TextAt("DebugManager/FPS/Text"), "FPS:60.00");
  Tap("DebugManager/DebugPanel/Buttons/CloseButton");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(fps->activeSelf());  // the read-out stays until its button is pressed again
}

}  // namespace
}  // namespace apptest
