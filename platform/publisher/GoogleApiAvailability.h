#pragma once
// "com.google.android.gms.common.GoogleApiAvailability", the part the tracker uses:
//   static GoogleApiAvailability getInstance()          one object
//   int isGooglePlayServicesAvailable(Object context)  0 (SUCCESS): the desktop always has them
// A null context raises NullPointerException. Tests script other answers on the bridge.
#include "platform/java/ClassRegistry.h"

namespace platform::publisher {

class GoogleApiAvailability {
 public:
  static constexpr const char* kClassName = "com.google.android.gms.common.GoogleApiAvailability";
  static constexpr int kSuccess = 0;

  static void Register(java::ClassRegistry& registry);
};

}  // namespace platform::publisher
