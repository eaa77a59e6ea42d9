#include "services/ads/MediationImpressions.h"

#include "platform/analytics/Analytics.h"
#include "platform/mediation/MediationSdk.h"

namespace services {

void ConnectMediationImpressions() {
  using platform::analytics::Analytics;
  namespace mediation = platform::mediation;
  Analytics::SetImpressionSource([](Analytics::ImpressionListener listener) {
    // The analytics SDK subscribes once for the process; a later subscription replaces this one.
    static engine::Connection subscription;
    subscription =
        mediation::MediationSdk::ImpressionEvent().Add([listener](const mediation::ImpressionData& d) {
          listener({d.networkName, d.adUnitId, d.adFormat, d.placement, d.revenue, d.revenuePrecision});
        });
  });
}

}  // namespace services
