/*
 * Carries the shared half of a booster button. Enabling it sets the scale by level and redraws the
 * count, badge and price tag. A use goes through two steps, CanUse and then Pay; both read stock
 * and balance afresh, and stock goes before gems.
 */
#include "game/boosters/PropButton.h"

#include <string>

#include "engine/storage/PrefsTransaction.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SFXManager.h"
#include "game/economy/GemManager.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelManager.h"
#include "game/ui/ShopPage.h"
#include "game/ui/UIManager.h"

namespace game {

int BoosterLevelNum() { return LevelManager::Instance ? LevelManager::Instance->FakeLevelNum() : 1; }

void PropButton::Awake() { _button = GetComponent<engine::Button>(); }

void PropButton::OnEnable() {
  // Hides by scale, so the object stays active: with showLevel 5, level 4 gives 0 and level 5
  // gives 1.
  const float scale = BoosterLevelNum() < showLevel ? 0.0f : 1.0f;
  transform().SetLocalScale({scale, scale, scale});
  WriteStock();
  if (_button) _button->interactable = true;
  GemShow();
}

void PropButton::WriteStock() {
  if (numText) numText->text = std::to_string(Stock());
}

void PropButton::GemShow() {
  WriteStock();
  const bool empty = Stock() <= 0;
  if (numText && numText->transform().parent()) numText->transform().parent()->gameObject().SetActive(!empty);
  if (engine::Image* image = propImage.Get()) {
    engine::Tweens::Scale(image->transform(), empty ? kEmptyIconScale : 1.0f, kIconTweenTime);
    if (engine::RectTransform* rt = image->rectTransform())
      engine::Tweens::AnchorPosY(*rt, empty ? kEmptyIconY : 0.0f, kIconTweenTime);
  }
  if (gem) gem->SetActive(empty);
}

void PropButton::PropSwitch(bool canUse) {
  if (_button) _button->SetEnabled(canUse);
}

bool PropButton::CanUse(const char* guideName) {
  SFXManager::Play(kClickSound);
  if (BoosterLevelNum() == showLevel) MyEventCenter::Broadcast(MyEventType::CloseGuide, guideName);
  GemManager* gems = GemManager::Instance.Get();
  const int balance = gems ? gems->GemNum() : 0;
  // Either one covers a use: at price 100, balance 50 passes with one item in stock and opens the
  // shop with none.
  if (balance < price && Stock() <= 0) {
    if (gems) gems->Show();
    if (UIManager::Instance) UIManager::Instance->OpenShopPanel();
    if (ShopPage::Instance) ShopPage::Instance->SlideToBottom();
    return false;
  }
  return true;
}

bool PropButton::Pay() {
  const engine::PrefsTransaction use;
  // The amount is signed, hence the minus. A missing gem manager counts as a refusal, so an empty
  // stock never yields a free use.
  if (Stock() <= 0) return GemManager::Instance && GemManager::Instance->ChangeGemNum(-price);
  Stock(Stock() - 1);
  return true;
}

}  // namespace game
