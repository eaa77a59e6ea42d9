#include "app/scenes/GameScene.h"

#include "app/DrawOrder.h"
#include "app/scenes/game/AdWidgets.h"
#include "app/scenes/game/Audio.h"
#include "app/scenes/game/BannerClearance.h"
#include "app/scenes/game/BonusWords.h"
#include "app/scenes/game/ComboBall.h"
#include "app/scenes/game/DebugPanel.h"
#include "app/scenes/game/Economy.h"
#include "app/scenes/game/EndPage.h"
#include "app/scenes/game/ExitPage.h"
#include "app/scenes/game/GameScreens.h"
#include "app/scenes/game/GiftButtons.h"
#include "app/scenes/game/HomeScreen.h"
#include "app/scenes/game/PanelSwitcher.h"
#include "app/scenes/game/PausePage.h"
#include "app/scenes/game/PerfectPage.h"
#include "app/scenes/game/PlayBars.h"
#include "app/scenes/game/PlayScreen.h"
#include "app/scenes/game/SettingsPage.h"
#include "app/scenes/game/ShopScreen.h"
#include "app/scenes/game/ThemeProgress.h"
#include "app/scenes/game/TimedGiftPage.h"
#include "app/scenes/game/Tutorials.h"
#include "app/scenes/game/World.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/levelend/LevelEndRecord.h"

namespace app {
namespace {

// The screen-space canvas (1080 x 1920) that the panels and pages are built under.
engine::Object& BuildPagesCanvas() {
  engine::Object& canvas = engine::Object::CreateUI("Canvas", nullptr);
  canvas.AddComponent<engine::Canvas>().sortingOrder = draw_order::kPages;
  canvas.AddComponent<engine::CanvasScaler>();
  return canvas;
}

// Every panel, page and counter on the pages canvas keeps out of a shown banner's strip.
void KeepClearOfTheBanner(engine::Object& canvas) {
  for (int i = 0; i < canvas.childCount(); ++i) canvas.GetChild(i).AddComponent<BannerClearance>();
}

}  // namespace

void BuildGameScene(engine::Scene& /*scene*/) {
  // Before anything reads the level or the gems: a level end that a stop interrupted is finished.
  game::LevelEndRecord::Resume();
  engine::BuildScope scope;  // every reference is wired before the first Awake
  GameScreens screens;
  screens.world = BuildWorld();
  BuildAudio(engine::Object::Create("Audio"));
  screens.play = BuildPlayScreen(screens.world);
  screens.pagesCanvas = &BuildPagesCanvas();
  BuildEconomy(screens);
  // The other screens (play panel, home screen, pages, tutorials) follow here, one call each:
  // BuildX(screens), building under screens.pagesCanvas. On that canvas a later builder's objects
  // draw over an earlier one's; the canvases themselves draw by app/DrawOrder.h.
  BuildPlayBars(screens);
  BuildGiftButtons(screens);
  BuildHomeScreen(screens);
  BuildSettingsPage(screens);
  BuildPausePage(screens);
  BuildLaterPageRoots(screens);
  BuildShopPage(screens);
  BuildBonusWords(screens);
  BuildEndPage(screens);  // after the bonus words: the page clears them
  BuildThemeProgress(screens);
  BuildComboBall(screens);
  BuildTimedGiftPage(screens);
  BuildExitPage(screens);
  BuildPanelSwitcher(screens);
  BuildPerfectPage(screens);
  BuildAdWidgets(screens);
  BuildTutorials(screens);   // over every screen; after the switcher, which it tells about the layer
  BuildDebugPanel(screens);  // development runs only
  KeepClearOfTheBanner(*screens.pagesCanvas);
  if (screens.pages.playPanel)
    if (auto* bars = screens.pages.playPanel->GetComponent<BannerClearance>()) bars->clearBottom = false;
}

void RegisterScenes() { engine::SceneManager::Register(kGameSceneIndex, kGameSceneName, &BuildGameScene); }

}  // namespace app
