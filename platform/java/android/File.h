#pragma once
// The emulated "java.io.File": a path name, nothing more (as in Java, making one touches no disk).
//   new File(String path)
//   getPath() -> String, getAbsolutePath() -> String, exists() -> boolean, toString() is the path
#include <string>

#include "platform/java/ClassRegistry.h"
#include "platform/java/JavaObject.h"

namespace platform::java::android {

class File {
 public:
  static constexpr const char* kClassName = "java.io.File";

  static void Register(ClassRegistry& registry);
  // The path of a File object, for other emulated classes; raises IllegalArgumentException for
  // anything else (NullPointerException for null), naming `where`.
  static std::string PathOf(const JavaValue& file, const std::string& where);
};

}  // namespace platform::java::android
