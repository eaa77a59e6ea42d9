/*
 * Gives Java-side code a path object whose text is kept exactly as it was passed in. The
 * constructor stores it as the object's state, and the methods and PathOf read that state back.
 * Whether the file exists is asked anew on each exists() call, so the answer can change between
 * calls.
 */
#include "platform/java/android/File.h"

#include <filesystem>

#include "engine/storage/FileIO.h"
#include "platform/java/JavaException.h"

namespace platform::java::android {
namespace {

struct FileState {
  std::string path;
};

// A relative path is resolved against the process's working directory. The error_code overload
// keeps a failure from throwing a C++ filesystem exception; the path then comes back as given.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

}  // namespace

void File::Register(ClassRegistry& registry) {
  JavaClassDef file(kClassName);
  file.Constructor({JavaType::String}, [](const JavaObject& self, const JavaArgs& a) {
    if (a[0].IsNull())
      throw JavaException(exceptions::kNullPointer, "pathname is null", "java.io.File.<init>");
    self.SetState(std::make_shared<FileState>(FileState{a[0].AsString()}));
  });
  auto path = [](const JavaObject& self, const JavaArgs&) { return self.State<FileState>()->path; };
  file.Method("getPath", {}, path);
  file.Method("toString", {}, path);
  file.Method("getAbsolutePath", {}, [](const JavaObject& self, const JavaArgs&) {
    return AbsolutePath(self.State<FileState>()->path);
  });
  file.Method("exists", {}, [](const JavaObject& self, const JavaArgs&) {
    return engine::FileIO::Exists(self.State<FileState>()->path);
  });
  registry.Register(std::move(file));
}

std::string File::PathOf(const JavaValue& file, const std::string& where) {
  if (file.IsNull()) throw JavaException(exceptions::kNullPointer, "file is null", where);
  // The type is tested before AsObject is used, and the class name match is what makes reading the
  // state as FileState valid.
  if (file.type() != JavaType::Object || file.AsObject().ClassName() != kClassName)
    throw JavaException(exceptions::kIllegalArgument, "not a java.io.File: " + file.ToString(), where);
  return file.AsObject().State<FileState>()->path;
}

}  // namespace platform::java::android
