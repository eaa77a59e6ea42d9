#pragma once
// "com.google.android.gms.ads.identifier.AdvertisingIdClient" and its Info, the part the
// tracker uses:
//   static AdvertisingIdClient$Info getAdvertisingIdInfo(Object context)
//   Info: String getId(), boolean isLimitAdTrackingEnabled()
// The id is the desktop's own (DesktopAdvertisingId): kept in the data directory, all zeros while
// the player limits ad tracking. Each call reads the data directory afresh, as a phone reports
// the user's current choice. A null context raises NullPointerException.
#include "platform/java/ClassRegistry.h"

namespace platform::publisher {

class AdvertisingIdClient {
 public:
  static constexpr const char* kClassName = "com.google.android.gms.ads.identifier.AdvertisingIdClient";
  static constexpr const char* kInfoClassName =
      "com.google.android.gms.ads.identifier.AdvertisingIdClient$Info";

  static void Register(java::ClassRegistry& registry);
};

}  // namespace platform::publisher
