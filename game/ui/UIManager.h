#pragma once
// The panel switcher: holds the game scene's panels and opens and closes them by switching their
// objects on and off (each panel runs its own entrance from its switch-on step), and handles the
// back key every frame: on the home screen it toggles the exit page, in play the pause page.
//
// Lower tiers (the play screen, the boosters, the bonus words, the shop) reach the pages only
// through this header; it includes nothing of the pages themselves.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class CustomTweenAnimation;
class PerfectClearancePage;

class UIManager : public engine::Component {
 public:
  // The scene's switcher, set when its object is created.
  inline static engine::Ref<UIManager> Instance;

  // Scene references.
  engine::Ref<engine::Object> mainSettingPanel;    // the home settings panel (SettingPanel)
  engine::Ref<engine::Object> settingPanel;        // the pause page (InGameSettingPanel)
  engine::Ref<engine::Object> startPanel;          // the home screen (StartPanel)
  engine::Ref<engine::Object> playPanel;           // the play screen's side bars (PlayPanel)
  engine::Ref<engine::Object> play;                // the play screen's board, wheel and swipe input
  engine::Ref<engine::Object> endPanel;            // the level-end page
  engine::Ref<engine::Object> otherWordsPanel;     // the bonus-word page
  engine::Ref<engine::Object> shopPanel;           // the shop page
  engine::Ref<engine::Object> homeButton;          // kept for the scene; nothing reads it
  engine::Ref<engine::Object> exitGamePanel;       // the exit page (ExitGamePanel)
  engine::Ref<CustomTweenAnimation> shopIcon;      // the shop icon's wobble
  engine::Ref<PerfectClearancePage> perfectPanel;  // the perfect-clearance page
  engine::Ref<engine::Object> tutorialLayer;       // the tutorial layer (GuideCtrl's object)

  // Each switches its objects at once; switching an object already in that state does nothing.
  void OpenStartPanel();
  void OpenMainSettingPanel();
  void OpenSettingPanel();  // the pause page; refused while the level end runs (see LevelEndRunning)
  void OpenShopPanel();  // refused while the perfect-clearance page is open: it would hide the shop
  void OpenPlayPanel();           // `play` on, then `playPanel`
  void ClosePlayPanel();  // `play` off, then `playPanel`
  // The level-end page on, then the pause page and the bonus-word page, when open, close with
  // their own pop-outs (so their sounds play and their input locks are released).
  void OpenEndPanel();
  void ClosePanel(engine::Object& panel);
  // Switches the perfect-clearance page on and hands it the action it runs when it closes
  // (replacing any earlier one). A scene without that page runs the action at once.
  void OpenPerfectClearancePage(std::function<void()> closePanel);
  void SatrtShopIconAnimation();  // restarts the shop icon's wobble

  // A level's last word has been found and its level-end page has not opened yet: the 3 s wait
  // on the play screen, or the perfect-clearance page. The back key and OpenSettingPanel leave
  // the pause page closed meanwhile.
  bool LevelEndRunning() const;
  // The perfect-clearance page is open (from the level's last word until its collect): pages
  // opened meanwhile would lie under it, their close buttons out of reach.
  bool PerfectClearanceOpen() const;
  // Leaving play for the home screen while the level end runs: the finished level is kept, as the
  // level-end page's home button keeps it (its reward, the next level, its completion report), by
  // the LevelEndPage on `endPanel`.
  void KeepFinishedLevel();

 protected:
  void Awake() override { Instance = this; }
  void Update() override;

 private:
  // Whether a tutorial step holds the pointer (the back key then does nothing).
  bool TutorialBlocksInput() const;
};

}  // namespace game
