/*
 * Creates one named engine object for each service and adds the service's component to it, after
 * first filling in the hook that supplies the bridge's provider.
 */
#include "app/scenes/game/Services.h"

#include "services/ads/SDKSwitcher.h"
#include "services/ads/ThreadedCallbackManager.h"
#include "services/analytics/DravGameAnalyticsManager.h"
#include "services/analytics/TavuAnalyticsManager.h"
#include "services/analytics/WendGAManager.h"
#include "services/overseas/OverseasAdsManager.h"

namespace app {

void BuildServices() {
  // Set before the SDKSwitcher component is added below, so the hook is in place by then. The
  // object passed in gets the manager.
  services::SDKSwitcher::AddBridgeProvider = [](engine::Object& o) -> services::BaseAdsManager* {
    return &o.AddComponent<services::OverseasAdsManager>();
  };
  engine::Object::Create("TavuAnalyticsManager").AddComponent<services::Tavu::TavuAnalyticsManager>();
  engine::Object::Create(services::DravGameAnalyticsManager::kObjectName)
      .AddComponent<services::DravGameAnalyticsManager>();
  engine::Object::Create("WendGAManager").AddComponent<services::WendGAManager>();
  engine::Object::Create("SDKSwitcher").AddComponent<services::SDKSwitcher>();
  engine::Object::Create("ThreadedCallbackManager").AddComponent<services::ThreadedCallbackManager>();
}

}  // namespace app
