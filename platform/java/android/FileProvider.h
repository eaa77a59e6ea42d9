#pragma once
// The emulated "androidx.core.content.FileProvider" as the game's manifest declares it: one
// provider, with the authority "<package name>.fileprovider", sharing the data directory under the
// path name "files".
//   static Uri getUriForFile(Context context, String authority, File file)
//     -> content://<authority>/files/<path inside the data directory>
// As on Android: another authority, or a file outside the shared folder (after resolving "..",
// and links), raises IllegalArgumentException; a null argument NullPointerException.
#include <optional>
#include <string>

#include "platform/java/ClassRegistry.h"
#include "platform/java/JavaObject.h"

namespace platform::java::android {

class FileProvider {
 public:
  static constexpr const char* kClassName = "androidx.core.content.FileProvider";
  static constexpr const char* kAuthoritySuffix = ".fileprovider";
  static constexpr const char* kPathName = "files";

  static void Register(ClassRegistry& registry);
  // The declared authority: the application's package name + ".fileprovider".
  static std::string Authority();
  // The file a content URI of this provider stands for, if it still lies in the shared folder;
  // none for any other URI.
  static std::optional<std::string> FileFor(const JavaValue& uri);
};

}  // namespace platform::java::android
