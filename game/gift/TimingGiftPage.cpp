/*
 * Runs the gift countdown and pays out the claims. The page ticks its own copy of remainingTime,
 * while the manager's copy is only the value to start from, so each restart reads it from there
 * and each save hands the page's value back. A countdown under 1 s counts as finished and swaps
 * the time display for the two claim buttons. Both claims go through GiftReady(), TakeGift() and
 * Grant(); the plain one does so at the tap, the double one in the advertisement's callback.
 */
#include "game/gift/TimingGiftPage.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/storage/PrefsTransaction.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/SFXManager.h"
#include "game/boosters/LampPropCtrl.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/events/MyEventCenter.h"
#include "game/gift/TimingGiftButton.h"
#include "game/gift/TimingGiftManager.h"
#include "game/swipe/DrawLine.h"
#include "game/tools/AdShowReport.h"
#include "game/ui/MaskShowFade.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/BaseAdsManager.h"

namespace game {
namespace {
constexpr int kClickSound = 0;
constexpr int kSwooshSound = 1;
constexpr float kGrowTime = 0.5f;
constexpr float kSlideTime = 0.7f;
}  // namespace

// Initialized() must come first: it sets _manager and loads the remaining time that the choice
// below depends on.
void TimingGiftPage::Awake() {
  Instance = this;
  Initialized();
  _manager->changeGiftNumAction.AddListener(this, &TimingGiftPage::UpDateText);
  if (root) root->SetActive(false);
  if (remainingTime >= 1)
    ShowTime();
  else
    DoAnimationToButton(true);
}

void TimingGiftPage::Initialized() {
  tweenList.clear();
  if (claimRewardsButton) {
    // The resting place is recorded before an animation moves the button; the slide in
    // DoAnimationToButton() ends at its x and z.
    buttonLeft = claimRewardsButton->transform().position();
    claimRewardsButton->onClick.AddListener(this, &TimingGiftPage::Onclick);
  }
  if (adClaimRewardsDoubleButton) {
    buttonRight = adClaimRewardsDoubleButton->transform().position();
    adClaimRewardsDoubleButton->onClick.AddListener(this, &TimingGiftPage::OnclickAd);
  }
  if (closeButton) closeButton->onClick.AddListener(this, &TimingGiftPage::Close);
  _manager = &TimingGiftManager::Instance();
  remainingTime = _manager->remainingTime;
  if (!_drawLine) _drawLine = DrawLine::Instance;
  if (!_lampPropCtrl) _lampPropCtrl = LampPropCtrl::Instance;
  if (giftNumText) giftNumText->text = std::to_string(_manager->GetGiftNum());
}

void TimingGiftPage::OnDestroy() {
  if (_manager) _manager->SaveData(remainingTime);
  if (Instance.Get() == this) Instance = nullptr;
}

void TimingGiftPage::OnApplicationPause(bool paused) {
  if (paused && _manager) _manager->SaveData(remainingTime);
}

// Runs on every count change, also in the middle of TakeGift(). The time saved then is still the
// finished countdown; CheckGiftNum() saves again once the new one has started.
void TimingGiftPage::UpDateText() {
  if (giftNumText) giftNumText->text = std::to_string(_manager->GetGiftNum());
  _manager->SaveData(remainingTime);
}

// Restarts from the manager's value even while a countdown is running, unlike CheckGiftNum(),
// which leaves a running one alone.
void TimingGiftPage::StartFirst() {
  remainingTime = _manager->remainingTime;
  ShowTime();
  _manager->SaveData(remainingTime);
}

void TimingGiftPage::CheckGiftNum() {
  if (remainingTime >= 1) return;
  remainingTime = _manager->remainingTime;
  ShowTime();
  _manager->SaveData(remainingTime);
}

void TimingGiftPage::ShowTime() {
  DoAnimationToButton(false);
  // Drops a tick that is still pending; otherwise two chains would run and the time would fall
  // twice as fast.
  CancelInvoke(&TimingGiftPage::UpdateTimer);
  WriteTime();
  Invoke(&TimingGiftPage::UpdateTimer, 1);
}

// Each tick schedules the next. The tick that goes from 1 to 0 writes 00:00 and schedules one
// more, so the buttons appear a second after the zero.
void TimingGiftPage::UpdateTimer() {
  if (remainingTime >= 1) {
    remainingTime -= 1;
    WriteTime();
    Invoke(&TimingGiftPage::UpdateTimer, 1);
    return;
  }
  CancelInvoke(&TimingGiftPage::UpdateTimer);
  DoAnimationToButton(true);
}

void TimingGiftPage::WriteTime() {
  // 125.5 s gives 2 minutes and 5 whole seconds, shown as 02:05. The sum passed on below is 7; it
  // serves only as a test for zero, which it reaches when less than a second is left.
  const int minutes = static_cast<int>(std::floor(remainingTime / 60));
  const int seconds = static_cast<int>(std::floor(remainingTime - 60.0f * minutes));
  const std::string text = fmt::format("{:02}:{:02}", minutes, seconds);
  if (timeText) timeText->text = text;
  if (TimingGiftButton::Instance) TimingGiftButton::Instance->SetTimeText(text, minutes + seconds);
}

void TimingGiftPage::KillTweens() {
  for (engine::Tween& tween : tweenList) tween.Kill();
  tweenList.clear();
}

void TimingGiftPage::DoAnimationToButton(bool open) {
  if (timeTextRootNode) timeTextRootNode->SetActive(!open);
  if (claimRewardsButton) claimRewardsButton->gameObject().SetActive(open);
  if (adClaimRewardsDoubleButton) adClaimRewardsDoubleButton->gameObject().SetActive(open);
  // Closing needs only the visibility switches above, and without all three objects there is no
  // start or end point to animate between.
  if (!open || !claimRewardsButton || !adClaimRewardsDoubleButton || !timeTextRootNode) return;
  KillTweens();
  engine::Transform& plain = claimRewardsButton->transform();
  engine::Transform& twice = adClaimRewardsDoubleButton->transform();
  const engine::Vector3 from = timeTextRootNode->transform().position();
  for (engine::Transform* t : {&plain, &twice}) {
    t->SetPosition(from);
    t->SetLocalScale({0, 0, 0});
  }
  // The double claim grows where the countdown was, then both slide out sideways at its height.
  engine::Tween grow = engine::Tweens::Scale(twice, 1.0f, kGrowTime);
  // The page or a button may be destroyed while the tween runs, so the callback holds a weak
  // reference and fetches the transforms again.
  grow.OnComplete([self = engine::Ref<TimingGiftPage>(this)] {
    if (!self || !self->claimRewardsButton || !self->adClaimRewardsDoubleButton) return;
    engine::Transform& plain = self->claimRewardsButton->transform();
    engine::Transform& twice = self->adClaimRewardsDoubleButton->transform();
    const engine::Vector3 right{self->buttonRight.x, twice.position().y, self->buttonRight.z};
    // The slides join tweenList too, so that KillTweens() can stop them if the page closes
    // halfway.
    self->tweenList.push_back(engine::Tweens::Move(twice, right, kSlideTime));
    plain.SetLocalScale({1, 1, 1});
    const engine::Vector3 left{self->buttonLeft.x, plain.position().y, self->buttonLeft.z};
    self->tweenList.push_back(engine::Tweens::Move(plain, left, kSlideTime));
  });
  tweenList.push_back(grow);
}

// Falls back to the scene's instance at each call, so one that did not exist yet during Awake() is
// still found.
DrawLine* TimingGiftPage::Swipe() const { return _drawLine ? _drawLine.Get() : DrawLine::Instance.Get(); }

LampPropCtrl* TimingGiftPage::Lamp() const {
  return _lampPropCtrl ? _lampPropCtrl.Get() : LampPropCtrl::Instance.Get();
}

void TimingGiftPage::SetRootActive(bool active) {
  // Read before the switch below: afterwards a first opening and a repeated one would look the
  // same, and a repeated one would record the swipe as off.
  const bool wasOpen = root && root->activeSelf();
  if (root) root->SetActive(active);
  if (DrawLine* swipe = Swipe()) {
    // Closing gives the swipe back only when the page took it (not on a second close).
    if (active && !wasOpen) {
      _swipeWasOn = swipe->enabled();
      swipe->SetEnabled(false);
    } else if (!active && wasOpen && _swipeWasOn) {
      swipe->SetEnabled(true);
      _swipeWasOn = false;
    }
  }
  if (active) {
    if (maskShowFade) maskShowFade->Show();
    MyEventCenter::Broadcast(MyEventType::LockRandomButton);
    // Closing kills the tweens and may leave the buttons half grown, so the animation starts over
    // at each opening.
    if (remainingTime < 1) DoAnimationToButton(true);
  } else {
    if (maskShowFade) maskShowFade->Hide();
    MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
    KillTweens();
  }
  SFXManager::Play(kClickSound);
  SFXManager::Play(kSwooshSound);
}

// Visible buttons do not prove a gift: the countdown also runs out while the count is 0.
bool TimingGiftPage::GiftReady() const { return _manager->GetGiftNum() > 0 && remainingTime < 1; }

// With 3 gifts the count drops to 2, and zeroing the time lets CheckGiftNum() pass its guard and
// load the fresh 600 s. Taking the last gift starts no countdown; GiftReady() then stays false
// because the count is 0.
void TimingGiftPage::TakeGift() {
  if (_manager->ReduceGiftNum() > 0) {
    remainingTime = 0;
    CheckGiftNum();
  }
}

void TimingGiftPage::Onclick() {
  if (!GiftReady()) return;
  // Lives until the method returns, so it has to be declared ahead of both TakeGift() and Grant().
  const engine::PrefsTransaction claim;  // the gift taken and what it gives
  TakeGift();
  SetRootActive(false);
  GetRewards(false);
}

void TimingGiftPage::OnclickAd() {
  if (!GiftReady()) return;
  SetRootActive(false);
  GetRewards(true);
}

void TimingGiftPage::GetRewards(bool isAd) {
  if (!isAd) {
    Grant(1);
  } else if (services::BaseAdsManager::INSTANCE) {
    services::BaseAdsManager::INSTANCE->ShowRewardAds(services::BaseAdsManager::RewardType::GetMoney,
                                                      [self = engine::Ref<TimingGiftPage>(this)] {
                                                        if (self) self->OnDoubleReward();
                                                      });
  }
  if (LampPropCtrl* lamp = Lamp()) lamp->GemShow();
}

void TimingGiftPage::OnDoubleReward() {
  // The gift may have gone meanwhile (claimed plainly while the reward was on its way).
  if (!GiftReady()) {
    engine::Log::Warning("TimingGiftPage: a double reward came with no gift ready; nothing granted");
    return;
  }
  const engine::PrefsTransaction claim;  // the gift taken and what it gives
  TakeGift();
  ReportAdShown(platform::analytics::AdType::RewardedVideo, kPlacement);
  Grant(2);
  if (LampPropCtrl* lamp = Lamp()) lamp->GemShow();
}

// Hints go to the lamp or, without one, to PropManager, never to both. With the default amounts, a
// double claim gives 2 hints and 60 gems.
void TimingGiftPage::Grant(int times) {
  if (LampPropCtrl* lamp = Lamp())
    lamp->AddLampNum(times * hintNum);
  else if (PropManager::Instance)
    PropManager::Instance->HintNum(PropManager::Instance->HintNum() + times * hintNum);
  if (GemManager::Instance) GemManager::Instance->ChangeGemNum(times * moneyNum);
}

}  // namespace game
