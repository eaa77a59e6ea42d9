/*
 * Adds and spends gems through ChangeGemNum, which tests the spend, stores the new balance and
 * only then counts the text up or down to it. Awake fetches the rectangle before calling Show,
 * since Show, Hide and Shake do nothing without it.
 */
#include "game/economy/GemManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/economy/TagIDs.h"
#include "game/ui/ShopPage.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr int kClickSound = 0;
constexpr int kCountSound = 13;

// The shake's anchored-X stops and the time to reach each.
struct ShakeStep {
  float x;
  float seconds;
};
// Two swings of 0.2 s each around 180. The last stop must equal kRestX, or the counter would stay
// displaced after a shake.
constexpr ShakeStep kShake[] = {{150, 0.05f}, {210, 0.1f}, {180, 0.05f},
                                {150, 0.05f}, {210, 0.1f}, {180, 0.05f}};

}  // namespace

int GemManager::GemNum() const { return gemNum_.Get(); }
void GemManager::GemNum(int value) { gemNum_.Set(value); }

void GemManager::Awake() {
  Instance = this;
  _button = GetComponent<engine::Button>();
  if (_button) _button->onClick.AddListener(this, &GemManager::OnButtonClick);
  _rect = rectTransform();
  if (isTest && !engine::Application::isDevelopmentBuild())
    engine::Log::Warning("GemManager: the test top-up needs --development; it stays off");
  // A change of 0 fills in the number at once and gives the test top-up its first chance.
  ChangeGemNum(0);
  Show();
}

bool GemManager::ChangeGemNum(int num) {
  const int start = GemNum();
  // Negated as long long because the lowest int has no positive counterpart. With 50 gems, -80 is
  // refused and -50 leaves 0.
  if (num < 0 && start < -static_cast<long long>(num)) {
    OpenShop();
    return false;
  }
  if (gemNumText) gemNumText->text = std::to_string(start);
  // Summed in long long so a large gain is capped instead of overflowing.
  const int end = StoredInt::Keep(static_cast<long long>(start) + num, 0, StoredInt::kMaxCount);
  GemNum(end);

  const bool gain = num > 0;
  engine::Tweens::Int(start, end, kCountTime, [self = engine::Ref<GemManager>(this), gain](int value) {
    if (!self) return;
    if (self->gemNumText) self->gemNumText->text = std::to_string(value);
    if (gain) SFXManager::Play(kCountSound);
  }).SetLink(*this);

  // The nested call adds 9000, which lifts the balance over the threshold and ends the recursion.
  if (isTest && engine::Application::isDevelopmentBuild() && end <= kTopUpBelow) ChangeGemNum(kTopUpGems);
  return true;
}

void GemManager::OpenShop() {
  if (UIManager::Instance) UIManager::Instance->OpenShopPanel();
  if (ShopPage::Instance) ShopPage::Instance->SlideToBottom();
}

void GemManager::OnButtonClick() {
  SFXManager::Play(kClickSound);
  if (UIManager::Instance) UIManager::Instance->OpenShopPanel();
}

void GemManager::Show() {
  if (_rect) engine::Tweens::AnchorPosY(*_rect, kShownY, kSlideTime);
}

void GemManager::Hide() {
  if (_rect) engine::Tweens::AnchorPosY(*_rect, kHiddenY, kSlideTime);
}

void GemManager::Shake() {
  if (!_rect) return;
  engine::Sequence shake = engine::Sequence::Create();
  for (const ShakeStep& step : kShake) shake.Append(engine::Tweens::AnchorPosX(*_rect, step.x, step.seconds));
}

}  // namespace game
