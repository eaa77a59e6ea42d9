/*
 * Wraps the system's dynamic loader for the table template: it opens a library, looks up
 * functions, closes it and words the refusal.
 */
#include "engine/core/RuntimeLibrary.h"

#include <dlfcn.h>

#include <fmt/format.h>

namespace engine {

void* LibrarySymbols::Find(const char* symbol) const { return dlsym(handle_, symbol); }

namespace runtime_library {

void* Open(const std::string& name, std::string* why) {
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle && why) {
    // dlerror clears the pending message as it returns it, so it is read once.
    const char* reason = dlerror();
    *why = reason ? reason : "unknown error";
  }
  return handle;
}

void Close(void* handle) { dlclose(handle); }

std::string Refusal(const char* what, const std::string& name, const std::string& why) {
  return fmt::format("{} ({}) cannot be loaded: {}", what, name, why);
}

}  // namespace runtime_library
}  // namespace engine
