/*
 * Cycles a gift button between hidden and shown by means of delayed calls: OnEnable schedules
 * Show, Show starts the one-second ReduceTime chain, and the end of that chain schedules Show
 * again. A reward can arrive at any point of the cycle, so OnRewarded cancels whatever is pending
 * and starts the wait anew.
 */
#include "game/gift/ADGift.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SFXManager.h"
#include "game/economy/GemManager.h"
#include "game/tools/AdShowReport.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/BaseAdsManager.h"

namespace game {
namespace {
constexpr int kGemsSound = 7;
constexpr float kPopTime = 0.3f;
constexpr float kSettleTime = 0.1f;
constexpr float kPopScale = 1.1f;
}  // namespace

void ADGift::Awake() {
  if (!_button) _button = GetComponent<engine::Button>();
  if (_button) _button->onClick.AddListener(this, &ADGift::WatchADToGetGems);
}

void ADGift::OnEnable() {
  transform().SetLocalScale({0, 0, 0});
  Invoke(&ADGift::Show, kWait);
}

void ADGift::OnDisable() { StopAll(); }

void ADGift::StopAll() {
  CancelInvoke(&ADGift::Show);
  CancelInvoke(&ADGift::ReduceTime);
  engine::Tweens::Kill(transform());
}

void ADGift::WriteTime() {
  if (timeText) timeText->text = "00:" + std::to_string(_time);
}

void ADGift::Show() {
  StopAll();
  engine::Sequence pop = engine::Sequence::Create();
  pop.Append(engine::Tweens::Scale(transform(), kPopScale, kPopTime));
  pop.Append(engine::Tweens::Scale(transform(), 1.0f, kSettleTime));
  // Ties the sequence to the transform, the target StopAll kills by.
  pop.SetTarget(transform());
  _time = kUpSeconds;
  WriteTime();
  Invoke(&ADGift::ReduceTime, 1);
}

void ADGift::ReduceTime() {
  // The first tick comes a second after Show wrote 45, so it writes 44; the 45th reaches 0 and
  // hides the gift.
  --_time;
  WriteTime();
  if (_time > 0) {
    Invoke(&ADGift::ReduceTime, 1);
    return;
  }
  StopAll();
  engine::Tweens::Scale(transform(), 0.0f, kPopTime);
  Invoke(&ADGift::Show, kWait);
}

void ADGift::WatchADToGetGems() {
  if (!services::BaseAdsManager::INSTANCE) return;
  services::BaseAdsManager::INSTANCE->ShowRewardAds(services::BaseAdsManager::RewardType::GetMoney,
                                                    [self = engine::Ref<ADGift>(this)] {
                                                      if (self) self->OnRewarded();
                                                    });
}

void ADGift::OnRewarded() {
  ReportAdShown(platform::analytics::AdType::RewardedVideo, kPlacement);
  if (GemManager::Instance) GemManager::Instance->ChangeGemNum(kGems);
  SFXManager::Play(kGemsSound);
  StopAll();
  transform().SetLocalScale({0, 0, 0});
  // While disabled, nothing may be scheduled, since OnDisable has already cancelled the chain; the
  // next OnEnable starts it.
  if (isActiveAndEnabled()) Invoke(&ADGift::Show, kWait);
}

}  // namespace game
