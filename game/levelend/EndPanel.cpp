/*
 * Runs the page shown at the end of a level: it reports the finished level, plays the entrance,
 * then pays gems and moves on to the next level or the home page. Each opening through OnEnable
 * allows one way on, held in _wayOpen, which NextLevel and OpenHomePanel take through TakeWayOn
 * before they pay or advance. A rewarded ad pays its extra gems and then goes on through
 * NextLevel. KeepFinishedLevel does the report, pay and advance without the page or that gate.
 */
#include "game/levelend/EndPanel.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefsTransaction.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/OtherWordCtrl.h"
#include "game/economy/GemManager.h"
#include "game/level/LevelManager.h"
#include "game/levelend/LevelEndRecord.h"
#include "game/tools/AdShowReport.h"
#include "game/ui/UIManager.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/BaseAdsManager.h"
#include "services/analytics/TavuGA.h"

namespace game {
namespace {

using platform::analytics::AdType;

// Not a plain getter: FakeLevelNum reads the stored number again and reports it to the ads facade
// on every call.
int LevelNumber() { return LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 1; }

// The level end is over: the next level, and no note of an end under way.
void AdvanceLevel() {
  if (LevelManager* levels = LevelManager::Instance.Get()) levels->NextLevel();
  LevelEndRecord::End();
}

void AddGems(int gems) {
  if (GemManager* counter = GemManager::Instance.Get()) counter->ChangeGemNum(gems);
}

// A scale to `peak`, then back to 1: the page's pop.
void Pop(engine::Transform& t, float peak) {
  // The transform is captured by reference, so it must still exist when the growth completes.
  engine::Tweens::Scale(t, peak, EndPanel::kGrowTime).OnComplete([&t] {
    engine::Tweens::Scale(t, 1.0f, EndPanel::kSettleTime);
  });
}

}  // namespace

void EndPanel::Awake() {
  if (homeButton) homeButton->onClick.AddListener(this, &EndPanel::OpenHomePanel);
  if (nextLevelButton) nextLevelButton->onClick.AddListener(this, &EndPanel::NextLevel);
  if (getDoubleGemButton) getDoubleGemButton->onClick.AddListener(this, &EndPanel::GetDoubleGem);
  if (levelCircle) _levelCircleCanvasGroup = levelCircle->GetComponent<engine::CanvasGroup>();
}

void EndPanel::OnEnable() {
  _wayOpen = true;
  // Numbers this opening, so a reward asked for in opening 4 that arrives during opening 5 can be
  // told apart.
  ++_levelEnd;
  // The level has not advanced yet: after level 7 the button reads "LEVEL 8" and the other text
  // "7".
  if (nextLevelButtonText) nextLevelButtonText->text = "LEVEL " + std::to_string(LevelNumber() + 1);
  if (nextLevelText) nextLevelText->text = std::to_string(LevelNumber());
  Init();
}

void EndPanel::Init() {
  services::Tavu::TavuGA::ProgressComplete(LevelNumber());
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 1;
  // An entrance still running from an earlier opening must not finish over this one.
  engine::Tweens::Kill(static_cast<const engine::Trackable&>(*this));
  const engine::Vector3 start{kStartScale, kStartScale, kStartScale};
  engine::Text* titleText = title ? title->GetComponentInChildren<engine::Text>() : nullptr;
  if (title) {
    // The Kill above stops the delay timers, whose target is the panel. Tweens on the parts have
    // their own targets, so each is stopped before its start value is written.
    engine::Tweens::Kill(title->transform());
    title->transform().SetLocalScale(start);
  }
  if (levelCircle) {
    engine::Tweens::Kill(levelCircle->transform());
    levelCircle->transform().SetLocalScale(start);
  }
  if (progressCanvasGroup) {
    engine::Tweens::Kill(*progressCanvasGroup);
    progressCanvasGroup->alpha = 0;
  }
  if (titleText) {
    engine::Tweens::Kill(*titleText);
    titleText->color = engine::Color{1, 1, 1, 0};
  }
  if (_levelCircleCanvasGroup) {
    engine::Tweens::Kill(*_levelCircleCanvasGroup);
    _levelCircleCanvasGroup->alpha = 0;
  }

  if (title) Pop(title->transform(), kTitlePeak);
  if (titleText) engine::Tweens::Fade(*titleText, 1, kTitleFadeTime);
  engine::Ref<EndPanel> self = this;
  engine::Tweens::Timer(kCircleDelay).SetTarget(*this).OnComplete([self] {
    if (!self) return;
    if (self->levelCircle) Pop(self->levelCircle->transform(), kCirclePeak);
    if (self->_levelCircleCanvasGroup)
      engine::Tweens::Fade(*self->_levelCircleCanvasGroup, 1, kCircleFadeTime);
  });
  engine::Tweens::Timer(kProgressDelay).SetTarget(*this).OnComplete([self] {
    if (self && self->progressCanvasGroup)
      engine::Tweens::Fade(*self->progressCanvasGroup, 1, kProgressFadeTime);
  });
}

bool EndPanel::TakeWayOn() {
  if (!_wayOpen) return false;
  _wayOpen = false;
  return true;
}

void EndPanel::ClosePage() {
  UIManager* ui = UIManager::Instance.Get();
  engine::Object* page = gameObject().parent();
  if (ui && page) ui->ClosePanel(*page);
}

void EndPanel::NextLevel() {
  if (!TakeWayOn()) return;
  // Lives until the handler returns, so the level number and the gems are written within it; Next
  // runs later, outside it.
  const engine::PrefsTransaction step;
  // Sent on every press, whether or not an interstitial follows.
  ReportAdShown(AdType::Interstitial, kNextLevelPlacement);
  SFXManager::Play(kClickClip);
  if (OtherWordCtrl* bonus = otherWordCtrl.Get()) bonus->ClearCollectedWords();
  // Must come before Next, whose ad checks then see the new number.
  AdvanceLevel();
  ClosePage();
  AddGems(kLevelGems);
  Invoke(&EndPanel::Next, kNextDelay);
}

void EndPanel::Next() {
  OpenAdsOnZelvaneDevice();
  OpenInterstitialAds();
  if (UIManager* ui = UIManager::Instance.Get()) ui->OpenPlayPanel();
}

void EndPanel::OpenAdsOnZelvaneDevice() {
  services::BaseAdsManager* ads = services::BaseAdsManager::INSTANCE.Get();
  if (!ads) return;
  if (engine::SystemInfo::deviceModel().find(kBannerDevice) == std::string::npos) return;
  // Equality, not a threshold: the banner is asked for at the start level alone.
  if (ads->ReturnADStartLvl() == LevelNumber()) ads->ShowBanner();
}

bool EndPanel::OpenInterstitialAds() {
  services::BaseAdsManager* ads = services::BaseAdsManager::INSTANCE.Get();
  // With a start level of 5, level 5 shows nothing and level 6 is the first with an interstitial.
  if (!ads || ads->ReturnADStartLvl() >= LevelNumber()) return false;
  ads->ShowNormalInterstitial();
  engine::Log::Debug("显示插屏");
  return true;
}

void EndPanel::GetDoubleGem() {
  services::BaseAdsManager* ads = services::BaseAdsManager::INSTANCE.Get();
  if (!ads) return;
  engine::Ref<EndPanel> self = this;
  const int levelEnd = _levelEnd;
  ads->ShowRewardAds(services::BaseAdsManager::RewardType::GetMoney, [self, levelEnd] {
    // A reward that arrives after the player went on (or for an earlier level end) pays nothing.
    if (!self || self->_levelEnd != levelEnd || !self->_wayOpen) return;
    const engine::PrefsTransaction step;  // both 15s and the next level
    ReportAdShown(AdType::RewardedVideo, kDoublePlacement);
    AddGems(kLevelGems);
    // The gate was only read above, not taken. NextLevel takes it and pays the second kLevelGems;
    // taking it earlier would make NextLevel return at once.
    self->NextLevel();
  });
}

void EndPanel::OpenHomePanel() {
  if (!TakeWayOn()) return;
  const engine::PrefsTransaction step;
  // Both ad checks run before AdvanceLevel here, so they use the finished level. With a start
  // level of 5, finishing level 5 gives no interstitial this way, but does through NextLevel,
  // which checks 6.
  OpenAdsOnZelvaneDevice();
  OpenInterstitialAds();
  AddGems(kLevelGems);
  SFXManager::Play(kClickClip);
  AdvanceLevel();
  if (UIManager* ui = UIManager::Instance.Get()) ui->OpenStartPanel();
  ClosePage();
}

// Nothing here stops a repeat: each call pays and advances again, so call it once per finished
// level. The report comes first because AdvanceLevel changes the number it sends.
void EndPanel::KeepFinishedLevel() {
  const engine::PrefsTransaction step;
  services::Tavu::TavuGA::ProgressComplete(LevelNumber());
  AddGems(kLevelGems);
  AdvanceLevel();  // outside the page's openings
}

}  // namespace game
