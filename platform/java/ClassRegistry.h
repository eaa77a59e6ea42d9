#pragma once
// The emulated Java classes by full name, with their static field values. Each emulated class
// (the Android ones here, the publisher's libraries elsewhere) registers its definition. Locked:
// calls come from the main thread and the Java thread.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaInstance.h"

namespace platform::java {

class ClassRegistry {
 public:
  // Adds a class or replaces the one of the same name; its static fields start from their
  // initial values.
  void Register(JavaClassDef def);
  // Changes a registered class in place (adds a method, say); static field values are kept.
  // Raises ClassNotFoundException when it is not registered.
  void Extend(const std::string& className, const std::function<void(JavaClassDef&)>& change);
  void Unregister(const std::string& className);
  // A hidden class reads as missing (ClassNotFoundException) until shown again: the device
  // without that class.
  void SetHidden(const std::string& className, bool hidden);

  bool Has(const std::string& className) const;  // registered and not hidden
  // nullptr when missing or hidden. The definition never changes once registered (Extend
  // replaces it), so callers use it outside the lock.
  std::shared_ptr<const JavaClassDef> Find(const std::string& className) const;

  std::optional<JavaField> GetStatic(const std::string& className, const std::string& field) const;
  // False when the class has no such static field; the caller has checked the type.
  bool SetStatic(const std::string& className, const std::string& field, JavaValue value);

  // A new object of a registered class with its declared fields and the next object id.
  // Raises ClassNotFoundException for a missing class.
  std::shared_ptr<JavaInstance> NewInstance(const std::string& className, std::any state = {});

 private:
  struct Entry {
    std::shared_ptr<const JavaClassDef> def;
    std::map<std::string, JavaField> statics;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry> classes_;
  std::set<std::string> hidden_;
  std::int64_t nextId_ = 1;
};

}  // namespace platform::java
