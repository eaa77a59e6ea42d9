#pragma once
// The emulated "android.content.Intent": an action, a data URI with its type, and flags.
//   new Intent(String action)
//   setDataAndType(Uri data, String type) -> this     addFlags(int flags) -> this
//   getAction() -> String, getData() -> Uri, getType() -> String, getFlags() -> int
//   toString() -> "Intent { act=android.intent.action.VIEW dat=content://... typ=text/html flg=0x1 }"
#include <string>

#include "platform/java/ClassRegistry.h"
#include "platform/java/JavaObject.h"

namespace platform::java::android {

class Intent {
 public:
  static constexpr const char* kClassName = "android.content.Intent";
  static constexpr const char* kActionView = "android.intent.action.VIEW";
  static constexpr int kFlagGrantReadUriPermission = 1;
  static constexpr int kFlagGrantWriteUriPermission = 2;

  struct Contents {
    std::string action;
    JavaObject data;  // a Uri, or null
    std::string type;
    int flags = 0;
  };

  static void Register(ClassRegistry& registry);
  // What an Intent object holds, for the activities it starts; raises NullPointerException for
  // null and IllegalArgumentException for any other object, naming `where`.
  static Contents Of(const JavaValue& intent, const std::string& where);
  static std::string Text(const Contents& contents);
};

}  // namespace platform::java::android
