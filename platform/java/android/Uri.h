#pragma once
// The emulated "android.net.Uri", as the file provider hands it out (immutable).
//   getScheme() -> String, getAuthority() -> String, getPath() -> String (decoded),
//   toString() -> "content://com.wordwheel.game.fileprovider/files/User%20Policy.html"
#include <string>

#include "platform/java/ClassRegistry.h"
#include "platform/java/JavaObject.h"

namespace platform::java::android {

class Uri {
 public:
  static constexpr const char* kClassName = "android.net.Uri";

  struct Parts {
    std::string scheme;
    std::string authority;
    std::string path;  // decoded, starting with "/"
  };

  static void Register(ClassRegistry& registry);
  static JavaObject Make(Parts parts);
  // The parts of a Uri object; nullptr for null or any other object.
  static const Parts* Of(const JavaValue& value);
  // "content://authority/encoded%20path".
  static std::string Text(const Parts& parts);
};

}  // namespace platform::java::android
