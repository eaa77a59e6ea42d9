/*
 * Translates both ways between files in the persistent data directory and content URIs.
 * getUriForFile checks its arguments, reduces the file to a path relative to that directory and
 * puts it behind the "/files/" prefix; FileFor strips the prefix and joins the rest back onto the
 * directory. Both directions go through InsideSharedFolder, so a path that leaves the directory is
 * refused whether it arrives as a file or as a URI.
 */
#include "platform/java/android/FileProvider.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/storage/Paths.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/File.h"
#include "platform/java/android/Uri.h"

namespace platform::java::android {
namespace {

namespace fs = std::filesystem;
constexpr const char* kWhere = "androidx.core.content.FileProvider.getUriForFile";

// The path inside the shared folder ("a/b.html"), or none when the file lies outside it.
std::optional<std::string> InsideSharedFolder(const std::string& path) {
  const std::string root = engine::Paths::persistentDataPath();
  if (root.empty() || path.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  // The weak form also accepts a file that does not exist yet: only the existing leading part is
  // resolved on disk.
  const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return std::nullopt;
  // With the base /data, the file /data/a/b.html gives "a/b.html", /data itself gives "." and
  // /other/x gives "../other/x". Testing the first element, not the first characters, still lets
  // in a file named "..a".
  const fs::path inside = file.lexically_relative(base);
  if (inside.empty() || inside == "." || *inside.begin() == "..") return std::nullopt;
  return inside.generic_string();
}

}  // namespace

std::string FileProvider::Authority() { return engine::Application::identifier() + kAuthoritySuffix; }

void FileProvider::Register(ClassRegistry& registry) {
  JavaClassDef provider(kClassName);
  provider.Static(
      "getUriForFile", {JavaType::Object, JavaType::String, JavaType::Object}, [](const JavaArgs& a) {
        if (a[0].IsNull()) throw JavaException(exceptions::kNullPointer, "context is null", kWhere);
        if (a[1].IsNull()) throw JavaException(exceptions::kNullPointer, "authority is null", kWhere);
        const std::string path = File::PathOf(a[2], kWhere);
        const std::string authority = a[1].AsString();
        if (authority != Authority())
          throw JavaException(exceptions::kIllegalArgument,
                              "Couldn't find meta-data for provider with authority " + authority, kWhere);
        auto inside = InsideSharedFolder(path);
        if (!inside)
          throw JavaException(exceptions::kIllegalArgument,
                              "Failed to find configured root that contains " + path, kWhere);
        return Uri::Make({"content", authority, std::string("/") + kPathName + "/" + *inside});
      });
  registry.Register(std::move(provider));
}

std::optional<std::string> FileProvider::FileFor(const JavaValue& uri) {
  const Uri::Parts* parts = Uri::Of(uri);
  const std::string prefix = std::string("/") + kPathName + "/";
  if (!parts || parts->scheme != "content" || parts->authority != Authority() ||
      parts->path.rfind(prefix, 0) != 0)
    return std::nullopt;
  const std::string path =
      (fs::path(engine::Paths::persistentDataPath()) / parts->path.substr(prefix.size())).string();
  // An absolute remainder would replace the data directory in the join, and ".." could climb out
  // of it, so the joined path is tested again.
  if (!InsideSharedFolder(path)) return std::nullopt;
  return path;
}

}  // namespace platform::java::android
