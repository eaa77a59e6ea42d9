#pragma once
// "androidx.core.content.ContextCompat", the part the tracker uses:
//   static int checkSelfPermission(Object context, String permission)
// 0 (PERMISSION_GRANTED) for the permissions the game's manifest declares, -1 (DENIED) for any
// other. A null context raises NullPointerException, a null permission IllegalArgumentException.
#include "platform/java/ClassRegistry.h"

namespace platform::publisher {

class ContextCompat {
 public:
  static constexpr const char* kClassName = "androidx.core.content.ContextCompat";
  static constexpr int kPermissionGranted = 0;
  static constexpr int kPermissionDenied = -1;
  static constexpr const char* kAdIdPermission = "com.google.android.gms.permission.AD_ID";

  static void Register(java::ClassRegistry& registry);
};

}  // namespace platform::publisher
