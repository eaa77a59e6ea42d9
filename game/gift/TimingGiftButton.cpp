/*
 * Mirrors the gift manager's count and the page's countdown on a button. Count changes arrive
 * through the manager's event, times through SetTimeText, which the page calls as it counts.
 */
#include "game/gift/TimingGiftButton.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/gift/TimingGiftManager.h"
#include "game/gift/TimingGiftPage.h"

namespace game {

void TimingGiftButton::Awake() {
  Instance = this;
  if (!button) button = GetComponent<engine::Button>();
  if (button) button->onClick.AddListener(this, &TimingGiftButton::OpenPage);
  TimingGiftManager::Instance().changeGiftNumAction.AddListener(this,
                                                                &TimingGiftButton::ActionNumChangeAction);
  ActionNumChangeAction();
}

void TimingGiftButton::OnEnable() {
  if (giftNumText) giftNumText->text = std::to_string(giftNum);
}

void TimingGiftButton::OnDestroy() {
  // Leaves Instance alone if another button has already taken it over.
  if (Instance.Get() == this) Instance = nullptr;
}

void TimingGiftButton::ActionNumChangeAction() {
  const TimingGiftManager& manager = TimingGiftManager::Instance();
  // Set before the object is activated, so that OnEnable writes the new count.
  giftNum = manager.GetGiftNum();
  if (giftNumText) giftNumText->text = std::to_string(giftNum);
  gameObject().SetActive(giftNum > 0);
  WriteTime({});
  // Only an addition that brings the count to 1 goes on: 0 to 1 restarts the countdown, while 1 to
  // 2, or a claim from 2 to 1, leaves it alone. StartFirst then writes the time cleared just
  // above.
  if (giftNum != 1 || !manager.isAdd) return;
  transform().SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(transform(), 1.0f, kPopTime);
  if (TimingGiftPage::Instance) TimingGiftPage::Instance->StartFirst();
}

void TimingGiftButton::SetTimeText(const std::string& time, int sum) {
  WriteTime(sum <= 0 ? std::string() : time);
}

void TimingGiftButton::WriteTime(std::string time) {
  if (timeTag) timeTag->SetActive(!time.empty());
  if (timeText) timeText->text = std::move(time);
}

void TimingGiftButton::OpenPage() {
  if (TimingGiftPage::Instance) TimingGiftPage::Instance->SetRootActive(true);
}

}  // namespace game
