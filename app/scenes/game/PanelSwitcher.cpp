/*
 * Works at two moments of the scene's building: first it makes the empty roots that later builders
 * fill, and at the end it copies the finished roots into a game::UIManager. The copy is taken
 * once, so a root stored in GameScreens afterwards does not reach the switcher, and one that is
 * still null is passed on as null.
 */
#include "app/scenes/game/PanelSwitcher.h"

#include "app/scenes/game/PageKit.h"
#include "engine/ui/Button.h"
#include "game/ui/CustomTweenAnimation.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

// The root is off before anything is put in it, so a page filled in later stays hidden without its
// builder switching it off.
engine::Object* EmptyRoot(const char* name, engine::Object& canvas) {
  engine::Object& root = Stretched(canvas, name);
  root.SetActive(false);
  return &root;
}

}  // namespace

void BuildLaterPageRoots(GameScreens& screens) {
  Pages& pages = screens.pages;
  engine::Object& canvas = *screens.pagesCanvas;
  pages.endPanel = EmptyRoot("EndPanel", canvas);
  pages.otherWordsPanel = EmptyRoot("OtherWordsPanel", canvas);
  pages.shopPanel = EmptyRoot("ShopPanel", canvas);
  pages.perfectPanel = EmptyRoot("PerfectPanel", canvas);
}

void BuildPanelSwitcher(GameScreens& screens) {
  Pages& pages = screens.pages;
  auto& ui = engine::Object::Create("UIManager").AddComponent<game::UIManager>();
  pages.uiManager = &ui;
  ui.mainSettingPanel = pages.mainSettingPanel;
  ui.settingPanel = pages.settingPanel;
  ui.startPanel = pages.startPanel;
  ui.playPanel = pages.playPanel;
  ui.play = screens.play.play;
  ui.endPanel = pages.endPanel;
  ui.otherWordsPanel = pages.otherWordsPanel;
  ui.shopPanel = pages.shopPanel;
  ui.exitGamePanel = pages.exitGamePanel;
  ui.shopIcon = screens.economy.shopIcon;
  // perfectPanel comes with the perfect-clearance page.
  if (pages.pauseButton)
    if (auto* pause = pages.pauseButton->GetComponent<engine::Button>())
      pause->onClick.AddListener(&ui, &game::UIManager::OpenSettingPanel);
  // Switched off only here, after the other builders have had the play screen to wire to.
  if (screens.play.play) screens.play.play->SetActive(false);
}

}  // namespace app
