#pragma once
// The tracker's advertising-id step: the cached id, else one asked of Google Play services
// through the Java bridge (availability, the AD_ID permission, the id information). Writes the
// result into the tracker's state and logs through it; the id itself is only ever logged masked.
#include <stdexcept>
#include <string>

#include "services/analytics/DravTracker.h"

namespace services {

// A lookup that failed for a reason a later attempt may not meet (the connection to the store
// services broke): raised so that the id routine retries instead of settling on the all-zero id.
class DravGaidConnectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DravGaidLookup {
 public:
  static constexpr const char* kGoogleApiAvailability = "com.google.android.gms.common.GoogleApiAvailability";
  static constexpr const char* kContextCompat = "androidx.core.content.ContextCompat";
  static constexpr const char* kAdvertisingIdClient =
      "com.google.android.gms.ads.identifier.AdvertisingIdClient";
  static constexpr const char* kAdIdPermission = "com.google.android.gms.permission.AD_ID";

  explicit DravGaidLookup(DravTracker& tracker) : tracker_(tracker) {}

  // Leaves an id in the tracker: the real one (true), the all-zero one when the player limits ad
  // tracking (true) or when none could be had (false). Raises DravGaidConnectionError.
  bool GetGAID();

 private:
  bool AskGooglePlayServices();

  DravTracker& tracker_;
};

}  // namespace services
