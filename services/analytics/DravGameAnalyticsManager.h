#pragma once
// The publisher tracker: reports level starts, completions and advertisement exposures to the
// publisher's Java tracking library, each with the package name and the advertising id, which it
// looks up once when it starts (one frame after its creation, with up to two retries 2 s of game
// time apart when the connection to the store services fails).
//
// One instance, kept across scene loads: a second copy destroys its own object. Instance() makes
// one on first use when no scene holds one (main thread only). The bridge's Java thread never
// touches the component: it takes Existing(), the reporting side, which stays valid even if the
// component goes away meanwhile:
//   if (auto tracker = DravGameAnalyticsManager::Existing(); tracker && tracker->IsInitialized())
//     tracker->TrackAdExposeRevenue(AdSDK::DRAV, AdFormat::Rewarded, placementId, 0, Currency::USD);
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/analytics/DravTracker.h"

namespace services {

class DravGameAnalyticsManager : public engine::Component {
 public:
  using AdSDK = DravTracker::AdSDK;
  using AdFormat = DravTracker::AdFormat;
  using Currency = DravTracker::Currency;

  static constexpr const char* kObjectName = "DravGameAnalyticsManager";
  static constexpr int kMaxAttempts = 3;
  static constexpr float kRetryDelay = 2.0f;  // game time

  // Main thread. The tracker; when there is none, a new kept object named "DravGameAnalyticsManager"
  // with one (whose id step has then not finished: its first reports are refused).
  static DravGameAnalyticsManager& Instance();
  // Any thread. The registered tracker's reporting side, or null when there is no tracker.
  static std::shared_ptr<DravTracker> Existing();

  std::string PackageName() const { return tracker_->PackageName(); }
  std::string GAID() const { return tracker_->GAID(); }
  bool IsInitialized() const { return tracker_->IsInitialized(); }
  bool enableDebugLogs() const { return tracker_->enableDebugLogs(); }
  void SetEnableDebugLogs(bool on) { tracker_->SetEnableDebugLogs(on); }
  const std::shared_ptr<DravTracker>& Tracker() const { return tracker_; }

  void TrackGameLevelStart(const std::string& levelNumber) { tracker_->TrackGameLevelStart(levelNumber); }
  void TrackGameLevelSuccessful(const std::string& levelNumber) {
    tracker_->TrackGameLevelSuccessful(levelNumber);
  }
  void TrackGameLevelFailed(const std::string& levelNumber) { tracker_->TrackGameLevelFailed(levelNumber); }
  void TrackGameLevelStart(int level) { TrackGameLevelStart(std::to_string(level)); }
  void TrackGameLevelSuccessful(int level) { TrackGameLevelSuccessful(std::to_string(level)); }
  void TrackGameLevelFailed(int level) { TrackGameLevelFailed(std::to_string(level)); }
  void TrackAdExposeRevenue(AdSDK adSdk, AdFormat adFormat, const std::string& adPlacement, int revenue,
                            Currency currency) {
    tracker_->TrackAdExposeRevenue(adSdk, adFormat, adPlacement, revenue, currency);
  }
  void TrackAdmobAdRevenue(AdFormat adFormat, const std::string& adPlacement, int microUsdRevenue) {
    TrackAdExposeRevenue(AdSDK::Admob, adFormat, adPlacement, microUsdRevenue, Currency::Micro_USD);
  }
  void SetPackageName(const std::string& newPackageName);

  // A mediation-SDK impression: its revenue as a whole number by its precision ("undefined",
  // "exact", "publisher_defined": truncated; "estimated": divided by 1000, truncated; other: 0),
  // sent as a Max exposure in USD with the impression's ad unit id.
  void ReportImpressionRevenue(AdFormat adFormat, const std::string& adUnitId, double revenue,
                               const std::string& revenuePrecision);
  // The whole number ReportImpressionRevenue sends; NaN gives 0, out-of-range values the nearest int.
  static int ImpressionRevenue(double revenue, const std::string& revenuePrecision);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Register(DravGameAnalyticsManager* tracker);
  static DravGameAnalyticsManager* Registered();
  static bool IsNetworkReachable();
  void StartTracker();
  engine::Routine InitGAIDRoutine();

  std::shared_ptr<DravTracker> tracker_ = std::make_shared<DravTracker>();
  bool registered_ = false;

  static inline std::mutex instanceMutex_;
  static inline engine::Ref<DravGameAnalyticsManager> _instance;
  static inline std::shared_ptr<DravTracker> instanceTracker_;  // _instance's, for other threads
};

}  // namespace services
