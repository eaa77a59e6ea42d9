/*
 * Launches rockets from the stored stock when a level opens. OnEnable clears the launch flag,
 * places the control, then either schedules UseRocketProp or, on the tutorial level, leaves it to
 * the guide button wired in Awake. UseRocketProp picks cells, makes a rocket for each, takes it
 * from the stock and schedules Hide. OnDisable cancels both pending calls.
 */
#include "game/boosters/RocketPropCtrl.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/core/Random.h"
#include "engine/storage/PrefsTransaction.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boosters/PropButton.h"
#include "game/boosters/RocketCtrl.h"
#include "game/economy/PropManager.h"
#include "game/events/MyEventCenter.h"

namespace game {
namespace {

int RocketStock() { return PropManager::Instance ? PropManager::Instance->RocketNum() : 0; }

}  // namespace

std::vector<int> RocketPropCtrl::GetRandomSequence3(std::span<const int> array, int count) {
  return GetRandomSequence3(array, count, [](int lo, int hi) { return engine::Random::Range(lo, hi); });
}

std::vector<int> RocketPropCtrl::GetRandomSequence3(std::span<const int> array, int count,
                                                    const std::function<int(int, int)>& range) {
  std::vector<int> result(static_cast<size_t>(std::max(count, 0)), 0);
  int k = std::max(count, 0);
  // Walks from the back and keeps element i with chance k / (i + 1). For 2 out of 4, the last is
  // kept when a draw from 0..3 is below 2. If 2 are still needed at i = 1, the draw from 0..1
  // always passes, so the quota fills whenever the array is long enough. Filling the result from
  // its end preserves the order.
  for (int i = static_cast<int>(array.size()) - 1; i >= 0 && k > 0; --i)
    if (range(0, i + 1) < k) result[static_cast<size_t>(--k)] = array[static_cast<size_t>(i)];
  return result;
}

int RocketPropCtrl::VolleySize(int stock, bool tutorialLevel) {
  // The last rocket flies alone, on the tutorial level too; a stock of 10 gives 2, or 4 there.
  if (stock <= 1) return std::max(stock, 0);
  return tutorialLevel ? kTutorialVolley : kVolley;
}

void RocketPropCtrl::Awake() {
  if (guideButton) guideButton->onClick.AddListener(this, &RocketPropCtrl::UseRocketProp);
}

void RocketPropCtrl::OnEnable() {
  launched_ = false;
  const int level = BoosterLevelNum();
  auto scaleTo = [this](float s) { transform().SetLocalScale({s, s, s}); };
  scaleTo(level < showLevel ? 0.0f : 1.0f);
  if (engine::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition(kRestPosition);
  GemShow();
  if (level < showLevel || RocketStock() <= 0) {
    scaleTo(0);
    return;
  }
  scaleTo(1);
  if (level == showLevel) {
    MyEventCenter::Broadcast(MyEventType::OpenGuide);
    // Returns before the timed launch, so on this level the volley waits for the guide button.
    return;
  }
  Invoke(&RocketPropCtrl::UseRocketProp, kLaunchDelay);
}

void RocketPropCtrl::OnDisable() {
  // The play screen closed: nothing of this level's volley may run in the next.
  CancelInvoke(&RocketPropCtrl::UseRocketProp);
  CancelInvoke(&RocketPropCtrl::Hide);
  engine::Tweens::Kill(transform());
}

void RocketPropCtrl::OnDestroy() { engine::Tweens::Kill(transform()); }

void RocketPropCtrl::GemShow() {
  if (numText) numText->text = std::to_string(RocketStock());
}

void RocketPropCtrl::UseRocketProp() {
  // One volley a level, however often the tutorial's button is tapped.
  if (launched_) return;
  engine::Object* board = squares.Get();
  const int cells = board ? board->childCount() : 0;
  // An emptied board takes no rockets.
  const int n = std::min(VolleySize(RocketStock(), BoosterLevelNum() == showLevel), cells);
  // Leaves before the flag is set, so a call that could launch nothing does not use up the level's
  // volley.
  if (n <= 0 || !rocket) return;
  launched_ = true;
  std::vector<int> indices(static_cast<size_t>(cells));
  std::iota(indices.begin(), indices.end(), 0);
  const std::vector<int> picked = GetRandomSequence3(indices, n);
  engine::Object* parent = gameObject().parent();
  const engine::PrefsTransaction pay;  // the volley's rockets leave the stock together
  for (int i = 0; i < n; ++i) {
    engine::Object& made = engine::Instantiate(rocket, parent);
    made.transform().SetPosition(transform().position());
    if (auto* flight = made.GetComponent<RocketCtrl>()) {
      // Four rockets get delays of 0, 0.3, 0.6 and 0.9 s. The fields are filled before Init, which
      // schedules the flight.
      flight->delayTime = static_cast<float>(i) * kStagger;
      flight->targetTransform = &board->GetChild(picked[static_cast<size_t>(i)]);
      flight->midPos = rocketFlyMidPos;
      flight->Init();
    }
    // Paid as the rocket is made, not when it lands; the stock is reread on each pass, so each
    // takes one more.
    if (PropManager::Instance) PropManager::Instance->RocketNum(RocketStock() - 1);
    GemShow();
  }
  // One stagger after the last rocket's delay: 0.6 s for two, 1.2 s for four.
  Invoke(&RocketPropCtrl::Hide, static_cast<float>(n) * kStagger);
}

void RocketPropCtrl::Hide() {
  if (engine::RectTransform* rt = rectTransform()) engine::Tweens::AnchorPosX(*rt, kHiddenX, kHideTime);
}

}  // namespace game
