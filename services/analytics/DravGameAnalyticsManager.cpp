/*
 * Keeps one analytics component alive, gets the advertising id for its tracker and converts
 * advertisement revenue to whole numbers. Awake registers the component and calls StartTracker,
 * which starts InitGAIDRoutine, whose last step marks the tracker initialised. _instance and
 * instanceTracker_ change together under instanceMutex_.
 */
#include "services/analytics/DravGameAnalyticsManager.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "services/analytics/DravGaidLookup.h"

namespace services {

DravGameAnalyticsManager& DravGameAnalyticsManager::Instance() {
  if (DravGameAnalyticsManager* tracker = Registered()) return *tracker;
  engine::Object& object = engine::Object::Create(kObjectName);
  auto& tracker = object.AddComponent<DravGameAnalyticsManager>();
  // Awake has registered and kept it, unless a build scope holds creation back; then it is ours
  // to register now, and its Awake starts it later.
  if (!Registered()) {
    Register(&tracker);
    engine::Object::DontDestroyOnLoad(object);
  }
  return tracker;
}

// Hands out a shared pointer copied under the lock, so the tracker lives on for as long as a
// caller holds it; unlike Instance() it creates nothing and may give null.
std::shared_ptr<DravTracker> DravGameAnalyticsManager::Existing() {
  std::lock_guard lock(instanceMutex_);
  return instanceTracker_;
}

DravGameAnalyticsManager* DravGameAnalyticsManager::Registered() {
  std::lock_guard lock(instanceMutex_);
  return _instance.Get();
}

void DravGameAnalyticsManager::Register(DravGameAnalyticsManager* tracker) {
  std::lock_guard lock(instanceMutex_);
  _instance = tracker;
  instanceTracker_ = tracker ? tracker->tracker_ : nullptr;
  if (tracker) tracker->registered_ = true;
}

void DravGameAnalyticsManager::Awake() {
  DravGameAnalyticsManager* registered = Registered();
  if (registered && registered != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  // Instance() may already have registered this component before its Awake ran; then only keeping
  // and starting it remain.
  if (!registered) Register(this);
  engine::Object::DontDestroyOnLoad(gameObject());
  StartTracker();
}

void DravGameAnalyticsManager::OnDestroy() {
  if (!registered_) return;
  std::lock_guard lock(instanceMutex_);
  // A null reference counts too, so the tracker is dropped even if _instance has already let go of
  // this component; if another component has registered since, its entry stays.
  if (_instance.Get() == this || !_instance) {
    _instance.Reset();
    instanceTracker_.reset();
  }
}

void DravGameAnalyticsManager::StartTracker() {
  tracker_->Debug("Drav Inits");
  tracker_->SetPackageName(engine::Application::identifier());
  try {
    StartRoutine(InitGAIDRoutine());
    tracker_->Debug("DRAV Analytics initialization started");
  } catch (const std::exception& e) {
    tracker_->Error(std::string("Failed to initialize DRAV Analytics: ") + e.what());
  }
}

engine::Routine DravGameAnalyticsManager::InitGAIDRoutine() {
  co_await engine::NextFrame();
  bool haveId = false;
  for (int attempt = 1; attempt <= kMaxAttempts && !tracker_->IsInitialized(); ++attempt) {
    tracker_->Debug(fmt::format("Attempting to get GAID (attempt {0}/{1})", attempt, kMaxAttempts));
    // The outcome leaves the handlers in variables because C++ forbids co_await inside a catch
    // block, and the retry wait needs one.
    bool obtained = false, raised = false;
    std::string error;
    try {
      obtained = DravGaidLookup(*tracker_).GetGAID();
    } catch (const std::exception& e) {
      raised = true;
      error = e.what();
    } catch (...) {
      raised = true;
      error = "unknown error";
    }
    // GetGAID stores an id whenever it returns, the all-zero one on a plain failure, so the loop
    // ends then too; only a raised error such as DravGaidConnectionError leads to another attempt.
    if (!raised && !tracker_->GAID().empty()) {
      // The all-zero id of a failed lookup is no success.
      if (obtained) tracker_->Debug("DRAV Analytics initialized successfully");
      haveId = true;
      break;
    }
    if (raised) tracker_->Error(fmt::format("GAID initialization attempt {0} failed: {1}", attempt, error));
    if (attempt < kMaxAttempts) {
      tracker_->Debug("Retrying GAID initialization in 2 seconds...");
      co_await engine::WaitForSeconds(kRetryDelay);
    }
  }
  if (!haveId) {
    tracker_->Error("Failed to initialize GAID after all retries");
    tracker_->Error("DRAV Analytics will use invalid GAID which may affect tracking accuracy");
    tracker_->SetGAID(DravTracker::kZeroGAID);
  }
  // Reached with a real id and with the all-zero one alike, so a failed lookup does not leave the
  // tracker uninitialised.
  tracker_->MarkInitialized();
}

void DravGameAnalyticsManager::SetPackageName(const std::string& newPackageName) {
  tracker_->SetPackageName(newPackageName);
  tracker_->Debug("Package name updated to: " + newPackageName);
}

// An "estimated" 2500 becomes 2.5 and then 2, an "exact" 2500 stays 2500, and an unlisted
// precision gives 0.
int DravGameAnalyticsManager::ImpressionRevenue(double revenue, const std::string& revenuePrecision) {
  double value = 0;
  if (revenuePrecision == "undefined" || revenuePrecision == "exact" ||
      revenuePrecision == "publisher_defined")
    value = revenue;
  else if (revenuePrecision == "estimated")
    value = revenue / 1000;
  // NaN has to go first: it fails both range checks below, and casting it, or a value outside int,
  // is undefined behaviour.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);  // toward zero
}

void DravGameAnalyticsManager::ReportImpressionRevenue(AdFormat adFormat, const std::string& adUnitId,
                                                       double revenue, const std::string& revenuePrecision) {
  // A std::exception raised while tracking is logged here and does not reach the caller.
  try {
    TrackAdExposeRevenue(AdSDK::Max, adFormat, adUnitId, ImpressionRevenue(revenue, revenuePrecision),
                         Currency::USD);
    tracker_->Debug("Report Revenue");
  } catch (const std::exception& e) {
    tracker_->Error(std::string("Report Revenue Error:") + e.what());
  }
}

bool DravGameAnalyticsManager::IsNetworkReachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace services
