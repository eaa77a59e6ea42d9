#pragma once
// The data behind a Java object of an emulated class: its class name, its identity, its declared
// fields and the C++ state the emulated class keeps. Shared by every JavaObject handle to it.
#include <any>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/java/JavaValue.h"

namespace platform::java {

struct JavaField {
  JavaType type = JavaType::Object;
  JavaValue value;
};

class JavaInstance {
 public:
  JavaInstance(std::string className, std::int64_t id, std::map<std::string, JavaField> fields,
               std::any state);
  JavaInstance(const JavaInstance&) = delete;
  JavaInstance& operator=(const JavaInstance&) = delete;

  const std::string& ClassName() const { return className_; }
  std::int64_t Id() const { return id_; }

  // Locked: objects are used from the main thread and the Java thread.
  std::optional<JavaField> GetField(const std::string& name) const;
  // False when there is no such field; the caller has checked the type.
  bool SetField(const std::string& name, JavaValue value);
  std::any State() const;
  void SetState(std::any state);

 private:
  const std::string className_;
  const std::int64_t id_;
  mutable std::mutex mutex_;
  std::map<std::string, JavaField> fields_;
  std::any state_;
};

}  // namespace platform::java
