#include "app/scenes/game/Services.h"

#include "services/analytics/DravGameAnalyticsManager.h"
#include "services/analytics/TavuAnalyticsManager.h"
#include "services/analytics/WendGAManager.h"

namespace app {

void BuildServices() {
  engine::Object::Create("TavuAnalyticsManager").AddComponent<services::Tavu::TavuAnalyticsManager>();
  engine::Object::Create(services::DravGameAnalyticsManager::kObjectName)
      .AddComponent<services::DravGameAnalyticsManager>();
  engine::Object::Create("WendGAManager").AddComponent<services::WendGAManager>();
}

}  // namespace app
