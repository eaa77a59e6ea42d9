#pragma once
// A handle to a Java object: made with `new` by class name and arguments, or returned by a call.
// Copies share the object; a default handle is Java's null.
//   JavaObject vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
//   vibrator.Call("vibrate", 20LL);
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/java/Dispatch.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"
#include "platform/java/JavaValue.h"

namespace platform::java {

class JavaObject {
 public:
  JavaObject() = default;
  JavaObject(std::nullptr_t) {}
  // `new className(args...)`; raises ClassNotFoundException or NoSuchMethodError (no such
  // constructor) like the other calls.
  template <class... A>
  explicit JavaObject(const std::string& className, A&&... args)
      : JavaObject(detail::New(className, MakeJavaArgs(std::forward<A>(args)...))) {}
  explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

  // For emulated classes: an object of a registered class with its declared fields, made
  // without running a constructor and without a record (the Java side making its own objects).
  static JavaObject Emulated(const std::string& className, std::any state = {});

  // An instance method; T is void, bool, int, long long (or long), float, double, std::string,
  // JavaObject, JavaValue, std::vector<long long> or std::vector<int>.
  template <class T = void, class... A>
  T Call(const std::string& method, A&&... args) const {
    JavaValue result = detail::Call(*this, method, MakeJavaArgs(std::forward<A>(args)...));
    if constexpr (!std::is_void_v<T>) return FromJava<T>(result, exceptions::kNoSuchMethod, Where(method));
  }

  template <class T>
  T Get(const std::string& field) const {
    return FromJava<T>(detail::GetField(*this, field, JavaTypeOf<T>::value), exceptions::kNoSuchField,
                       Where(field));
  }
  void Set(const std::string& field, JavaValue value) const {
    detail::SetField(*this, field, std::move(value));
  }

  bool IsNull() const { return instance_ == nullptr; }
  explicit operator bool() const { return instance_ != nullptr; }
  bool operator==(const JavaObject& other) const { return instance_ == other.instance_; }  // identity

  // On a null handle these raise NullReferenceError.
  const std::string& ClassName() const;
  std::int64_t Id() const;
  // The object's own toString() when its class has one, else "class@id"; nothing is recorded.
  std::string ToString() const;

  // The C++ state of an emulated object, stored as std::shared_ptr<S>; nullptr for another type.
  template <class S>
  std::shared_ptr<S> State() const {
    std::any state = Instance().State();
    if (auto* p = std::any_cast<std::shared_ptr<S>>(&state)) return *p;
    return nullptr;
  }
  void SetState(std::any state) const { Instance().SetState(std::move(state)); }

  const std::shared_ptr<JavaInstance>& instance() const { return instance_; }

 private:
  JavaInstance& Instance() const;
  std::string Where(const std::string& member) const;

  std::shared_ptr<JavaInstance> instance_;
};

}  // namespace platform::java
