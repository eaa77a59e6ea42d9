// Exposure reports from the bridge's Java thread while the main thread starts, uses and destroys
// the tracker. Run under ThreadSanitizer in CI.
#include <atomic>

#include "engine/core/Object.h"
#include "platform/publisher/DesktopAdvertisingId.h"
#include "services/analytics/DravGameAnalyticsManager.h"
#include "tests/services/analytics/DravTestSupport.h"

namespace services {
namespace {

using Tracker = DravGameAnalyticsManager;

class DravExposureThreadTest : public servicestest::ServiceTest {
 protected:
  // What the bridge provider does on an exposure callback.
  void PostExposures(int count, std::atomic<int>& reported) {
    for (int i = 0; i < count; ++i)
      bridge.PostToJavaThread([&reported] {
        if (auto tracker = Tracker::Existing(); tracker && tracker->IsInitialized()) {
          tracker->TrackAdExposeRevenue(Tracker::AdSDK::DRAV, Tracker::AdFormat::Rewarded, "rw-9", 0,
                                        Tracker::Currency::USD);
          ++reported;
        }
      });
  }
};

TEST_F(DravExposureThreadTest, AReportThatSeesTheTrackerReadyCarriesItsIdAndPackage) {
  const std::string id = platform::publisher::DesktopAdvertisingId().Current().id;
  Tracker& tracker = engine::Object::Create("Tracker").AddComponent<Tracker>();
  std::atomic<int> reported{0};
  // Reports race the id step and a package change on the main thread.
  PostExposures(200, reported);
  Frame();
  tracker.SetPackageName("com.example.renamed");
  PostExposures(200, reported);
  bridge.Drain();

  auto calls = bridge.recorder().Calls(DravTracker::kTrackUtils, "trackAdExposeRevenue");
  ASSERT_EQ(static_cast<int>(calls.size()), reported.load());
  EXPECT_GE(reported.load(), 200);
  for (auto& call : calls) {
    EXPECT_TRUE(call.onJavaThread);
    ASSERT_EQ(call.args.size(), 7u);
    // Never the empty id of a tracker still looking it up.
    EXPECT_EQ(call.args[1].AsString(), id);
    const std::string package = call.args[0].AsString();
    EXPECT_TRUE(package == kPackage || package == "com.example.renamed") << package;
    EXPECT_EQ(call.args[4].AsString(), "Rewarded");
    EXPECT_EQ(call.args[6].AsString(), "DRAV");
  }
}

TEST_F(DravExposureThreadTest, ReportsInFlightOutliveTheTrackersDestruction) {
  Tracker& tracker = engine::Object::Create("Tracker").AddComponent<Tracker>();
  Frame();
  std::atomic<int> reported{0};
  PostExposures(300, reported);
  engine::Object::DestroyImmediate(&tracker.gameObject());
  bridge.Drain();
  EXPECT_EQ(Tracker::Existing(), nullptr);
  EXPECT_EQ(bridge.recorder().Count(DravTracker::kTrackUtils, "trackAdExposeRevenue"), reported.load());
}

}  // namespace
}  // namespace services
