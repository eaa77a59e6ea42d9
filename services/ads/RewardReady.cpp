/*
 * Copies the facade's answer about a ready rewarded advertisement onto the button of its own
 * object.
 */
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

void RewardReady::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = false;
}

void RewardReady::Update() {
  if (count < 90) {
    ++count;
    return;
  }
  count = 0;
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = Ready();
}

}  // namespace services
