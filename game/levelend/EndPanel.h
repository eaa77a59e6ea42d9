#pragma once
// The level-end page: reports the finished level, plays its staged entrance (title, then the level
// circle at 0.3 s, then the progress group at 0.6 s) and offers three ways on, each paying the
// level's 15 gems and advancing the level once:
//   next level: the play screen again half a second after the page closes;
//   double:     a rewarded advertisement; its reward adds 15 more gems, then goes on as next level;
//   home:       the home screen.
// The page keeps nothing between level ends. It is the switcher's LevelEndPage, so a finished level
// left through the pause page's home button is kept the same way. Each way on reaches the
// preferences as one transaction (gems, next level, the level end's note: LevelEndRecord).
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelEndPage.h"

namespace game {

class OtherWordCtrl;

class EndPanel : public LevelEndPage {
 public:
  static constexpr int kLevelGems = 15;
  static constexpr float kNextDelay = 0.5f;   // page closed -> play screen
  static constexpr float kStartScale = 0.7f;  // title and level circle
  static constexpr float kTitlePeak = 1.1f;
  static constexpr float kCirclePeak = 1.05f;
  static constexpr float kGrowTime = 0.2f;
  static constexpr float kSettleTime = 0.1f;
  static constexpr float kTitleFadeTime = 0.2f;
  static constexpr float kCircleDelay = 0.3f;
  static constexpr float kCircleFadeTime = 0.1f;
  static constexpr float kProgressDelay = 0.6f;
  static constexpr float kProgressFadeTime = 0.3f;
  static constexpr int kClickClip = 0;
  static constexpr const char* kNextLevelPlacement = "NextLevel";
  static constexpr const char* kDoublePlacement = "GetDoubleGem";
  static constexpr const char* kBannerDevice = "Zelvane";

  // Scene references.
  engine::Ref<engine::Button> homeButton;
  engine::Ref<engine::Button> nextLevelButton;
  engine::Ref<engine::Button> getDoubleGemButton;
  engine::Ref<engine::Text> nextLevelButtonText;             // "LEVEL n+1"
  engine::Ref<engine::Text> nextLevelText;                   // the finished level, inside the circle
  engine::Ref<OtherWordCtrl> otherWordCtrl;                  // the play screen's bonus words
  engine::Ref<engine::Object> title;                         // its transform scales; carries the title's Text
  engine::Ref<engine::Object> levelCircle;                   // its transform scales; carries a CanvasGroup
  engine::Ref<engine::CanvasGroup> _levelCircleCanvasGroup;  // looked up when created
  engine::Ref<engine::CanvasGroup> progressCanvasGroup;

  // Next-level button; also the double button's reward and the theme pages' way on. Runs once per
  // level end: a later call (a late reward, a second press) does nothing.
  void NextLevel();
  // A banner on the devices that ask for one at the advertisements' start level.
  void OpenAdsOnZelvaneDevice();
  // Asks for an interstitial above the advertisements' start level; says whether it asked.
  bool OpenInterstitialAds();

  // The pause page left play for home during the level end: report, pay and advance the level.
  void KeepFinishedLevel() override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void GetDoubleGem();
  void OpenHomePanel();
  void Next();
  void Init();
  // Takes this level end's one way on; false when it was taken already.
  bool TakeWayOn();
  void ClosePage();

  bool _wayOpen = false;  // a level end is shown and nothing has gone on from it yet
  int _levelEnd = 0;      // counts the page's openings, so a reward asked for earlier is ignored
};

}  // namespace game
