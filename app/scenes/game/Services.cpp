/*
 * Creates five separate objects with one service component each and returns four of them, leaving
 * out the callback queue. The advertising bridge is registered before the switcher that uses such
 * a hook is created.
 */
#include "app/scenes/game/Services.h"

#include "services/ads/SDKSwitcher.h"
#include "services/ads/ThreadedCallbackManager.h"
#include "services/analytics/DravGameAnalyticsManager.h"
#include "services/analytics/TavuAnalyticsManager.h"
#include "services/analytics/WendGAManager.h"
#include "services/overseas/OverseasAdsManager.h"

namespace app {

std::vector<engine::Object*> BuildServices() {
  // A static hook, so it outlives this call; the lambda captures nothing that could dangle. Set
  // first, it is in place from the moment the SDKSwitcher component exists.
  services::SDKSwitcher::AddBridgeProvider = [](engine::Object& o) -> services::BaseAdsManager* {
    return &o.AddComponent<services::OverseasAdsManager>();
  };
  engine::Object& analytics = engine::Object::Create("TavuAnalyticsManager");
  analytics.AddComponent<services::Tavu::TavuAnalyticsManager>();
  engine::Object& tracker = engine::Object::Create(services::DravGameAnalyticsManager::kObjectName);
  tracker.AddComponent<services::DravGameAnalyticsManager>();
  engine::Object& publisher = engine::Object::Create("WendGAManager");
  publisher.AddComponent<services::WendGAManager>();
  engine::Object& switcher = engine::Object::Create("SDKSwitcher");
  switcher.AddComponent<services::SDKSwitcher>();
  engine::Object::Create("ThreadedCallbackManager").AddComponent<services::ThreadedCallbackManager>();
  return {&analytics, &tracker, &publisher, &switcher};
}

}  // namespace app
