#include "services/ads/RewardReady.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace services {
namespace {

// With no facade in place the answer is no, so the button stays disabled.
bool Ready() {
  BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get();
  return ads && ads->RewardedAdsIsReady();
}

}  // namespace

// A page that has just opened shows the answer at once, not 91 frames later.
void RewardReady::OnEnable() { Check(); }

void RewardReady::Update() {
  if (count < 90) {
    ++count;
    return;
  }
  Check();
}

void RewardReady::Check() {
  count = 0;
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = Ready();
}

}  // namespace services
