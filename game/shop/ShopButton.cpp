/*
 * Sells one shop offer for gems or for a rewarded advertisement. A press goes either through
 * UpdateData, which takes the price, or through the advertisement's callback to OnRewarded, and
 * both end in Grant, which adds the goods. Each route opens one preferences transaction around its
 * steps, so price and goods, or goods and the special button's mark, are written together.
 */
#include "game/shop/ShopButton.h"

#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsTransaction.h"
#include "game/audio/SFXManager.h"
#include "game/boosters/HammerProp.h"
#include "game/boosters/LampPropCtrl.h"
#include "game/boosters/RocketPropCtrl.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/economy/TagIDs.h"
#include "game/shop/ShopPanel.h"
#include "game/tools/AdShowReport.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/BaseAdsManager.h"

namespace game {
namespace {
constexpr int kGemsSound = 7;
}  // namespace

void ShopButton::Awake() {
  if (!_button) _button = GetComponent<engine::Button>();
  if (_button) _button->onClick.AddListener(this, &ShopButton::OnButtonClick);
}

void ShopButton::OnEnable() { Invoke(&ShopButton::Init, kInitDelay); }
void ShopButton::OnDisable() { CancelInvoke(&ShopButton::Init); }

// Grant skips a control that is still null, so goods granted before this delayed lookup are added
// to the stocks without those controls being told.
void ShopButton::Init() {
  _rocketPropCtrl = engine::Object::FindObjectOfType<RocketPropCtrl>();
  _hammerProp = engine::Object::FindObjectOfType<HammerProp>();
  _lampPropCtrl = engine::Object::FindObjectOfType<LampPropCtrl>();
}

void ShopButton::OnButtonClick() {
  if (useGem) {
    const int balance = GemManager::Instance ? GemManager::Instance->GemNum() : 0;
    // A missing GemManager counts as a balance of 0, so a cost of 50 ends in SlideToBottom, while
    // a cost of 0 still goes through.
    if (balance < cost) {
      if (ShopPanel::Instance) ShopPanel::Instance->SlideToBottom();
      return;
    }
    SFXManager::Play(kGemsSound);
    UpdateData();
  } else if (watchAD) {
    if (!services::BaseAdsManager::INSTANCE) return;
    services::BaseAdsManager::INSTANCE->ShowRewardAds(services::BaseAdsManager::RewardType::GetMoney,
                                                      [self = engine::Ref<ShopButton>(this)] {
                                                        if (self) self->OnRewarded();
                                                      });
  }
}

void ShopButton::UpdateData() {
  const engine::PrefsTransaction purchase;  // the price and the goods
  // The price goes first: when ChangeGemNum refuses it, nothing is granted. A cost of 0 skips the
  // charge.
  if (useGem && cost > 0 && (!GemManager::Instance || !GemManager::Instance->ChangeGemNum(-cost))) return;
  Grant();
}

void ShopButton::Grant() {
  if (PropManager::Instance) {
    PropManager& props = *PropManager::Instance;
    props.HintNum(props.HintNum() + hintNum);
    props.HammerNum(props.HammerNum() + hammerNum);
    props.RocketNum(props.RocketNum() + rocketNum);
  }
  if (_lampPropCtrl) _lampPropCtrl->GemShow();
  if (_hammerProp) _hammerProp->GemShow();
  if (_rocketPropCtrl) _rocketPropCtrl->GemShow();
  if (getGemNum != 0 && GemManager::Instance) GemManager::Instance->ChangeGemNum(getGemNum);
}

void ShopButton::OnRewarded() {
  const engine::PrefsTransaction purchase;
  ReportAdShown(platform::analytics::AdType::RewardedVideo, kPlacement);
  Grant();
  // The button with this name also leaves its mark inside the transaction that adds the goods,
  // then switches itself off.
  if (gameObject().name() == kSpecialName) {
    engine::Prefs::SetInt(TagIDs::HaveWatchVorluAD, 1);
    gameObject().SetActive(false);
  }
}

}  // namespace game
