#pragma once
// The reward page of a level finished without a failed try. Hidden for its first 3 s (swiping and
// the shuffle button already locked), then a banner; its close button shows the rewards (gems,
// hammers from level 8 on, timed gifts), flies each to its counter (the gem counter, the hammer
// button, the timed-gift button) and credits it on arrival, and 1 s after the last credit runs the
// caller's continuation and switches itself off.
// Each opening pays its rewards once and runs its continuation once, however it ends: a flight
// killed on the way still credits, and a page switched off early settles what is left. The
// rewards land together and reach the preferences together, in one transaction with the note that
// the level's end has paid (LevelEndRecord): a stop after it finishes the level, never replays it.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/storage/PrefsTransaction.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/PerfectClearancePage.h"

namespace game {

class DrawLine;

class PerfectPanel : public PerfectClearancePage {
 public:
  static constexpr float kHiddenTime = 3;
  static constexpr float kBannerGrowTime = 1;
  static constexpr float kBannerFadeTime = 0.5f;
  static constexpr float kRewardsGrowTime = 1;
  static constexpr float kFlightTime = 1;
  static constexpr float kContinueDelay = 1;
  static constexpr float kMaskAlpha = 0.5f;
  static constexpr int kHammerFromLevel = 8;

  // Scene references and values.
  engine::Ref<engine::Object> panelRoot;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Object> animationRoot;                 // its transform scales
  std::vector<engine::Ref<engine::Graphic>> animationImage;  // the banner's pictures and title
  engine::Ref<engine::HorizontalLayoutGroup> rewardsHorizontalLayoutGroup;
  engine::Ref<engine::Object> moneyIcon;  // first child: its count label
  int moneyNum = 0;
  engine::Ref<engine::Object> hammerIcon;
  int hammerNum = 0;
  engine::Ref<engine::Object> giftIcon;
  int giftNum = 0;
  engine::Ref<engine::Image> backgroundMask;

  void AddPerfectPanelCloseAction(std::function<void()> closeAction) {
    closePerfectPanel = std::move(closeAction);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum Reward { kGems, kHammers, kGifts, kRewards };

  void ShowPage();
  void ClosePanel();
  void StartFlights();
  void MoveIconToTarget(engine::Object& needMove, engine::Object* target, Reward reward);
  void Credit(Reward reward);
  void ClosePageAndContinueSettlement();
  // Pays what this opening has not paid yet and runs the continuation, once.
  void Settle();
  void KillTweens();
  bool HammersShown() const;
  // Ends the credits' transaction once everything this opening owes is credited.
  void EndCreditsWhenPaid();

  engine::Ref<DrawLine> _drawLine;
  bool _open = false;         // an opening has not settled yet
  bool _closing = false;      // the close button was pressed in this opening
  bool _paid[kRewards] = {};  // per opening
  int _opening = 0;           // counts openings: a late flight of an earlier one pays nothing
  std::optional<engine::PrefsTransaction> _credits;  // from the flights' start to the last credit
};

}  // namespace game
