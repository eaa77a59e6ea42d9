#pragma once
// A handle to a Java class by its full name: static calls and static fields.
//   JavaClass player("com.wordwheel.engine.GamePlayer");
//   JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
#include <string>
#include <type_traits>

#include "platform/java/Dispatch.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace platform::java {

class JavaClass {
 public:
  // Finds the class now: a missing one raises java.lang.ClassNotFoundException.
  explicit JavaClass(std::string name) : name_(std::move(name)) { detail::FindClass(name_); }

  const std::string& Name() const { return name_; }

  // T as for JavaObject::Call. A result of another type than T raises java.lang.NoSuchMethodError.
  template <class T = void, class... A>
  T CallStatic(const std::string& method, A&&... args) const {
    JavaValue result = detail::CallStatic(name_, method, MakeJavaArgs(std::forward<A>(args)...));
    if constexpr (!std::is_void_v<T>)
      return FromJava<T>(result, exceptions::kNoSuchMethod, name_ + "." + method);
  }

  template <class T>
  T GetStatic(const std::string& field) const {
    return FromJava<T>(detail::GetStatic(name_, field, JavaTypeOf<T>::value), exceptions::kNoSuchField,
                       name_ + "." + field);
  }
  void SetStatic(const std::string& field, JavaValue value) const {
    detail::SetStatic(name_, field, std::move(value));
  }

 private:
  std::string name_;
};

}  // namespace platform::java
