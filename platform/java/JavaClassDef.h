#pragma once
// The definition of an emulated Java class: its static methods, instance methods, constructors
// and fields, each method with one or more overloads told apart by their parameter types.
// Emulated classes build one and register it with the bridge's ClassRegistry:
//   JavaClassDef def("com.example.TrackUtils");
//   def.Static("track", {JavaType::String, JavaType::Int}, [](const JavaArgs& a) { ... });
//   Bridge::Current().registry().Register(std::move(def));
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace platform::java {

// The parameter types of one overload. Primitives match exactly (an int is no long, as for a
// bridge that derives the signature from the argument types); reference types also take null.
class Signature {
 public:
  Signature() : params_(std::vector<JavaType>{}) {}  // no parameters
  Signature(std::initializer_list<JavaType> params) : params_(params) {}
  explicit Signature(std::vector<JavaType> params) : params_(std::move(params)) {}
  static Signature AnyArgs();  // any number of arguments of any type

  bool Matches(const JavaArgs& args) const;
  std::string ToString() const;  // "(long, int)", "(...)"

 private:
  struct AnyTag {};
  explicit Signature(AnyTag) {}
  std::optional<std::vector<JavaType>> params_;  // none: any arguments
};

using StaticMethodFn = std::function<JavaValue(const JavaArgs&)>;
using InstanceMethodFn = std::function<JavaValue(const JavaObject& self, const JavaArgs&)>;
using ConstructorFn = std::function<void(const JavaObject& self, const JavaArgs&)>;

class JavaClassDef {
 public:
  explicit JavaClassDef(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // F returns void or anything a JavaValue is made from. Overloads are tried in the order added.
  template <class F>
  JavaClassDef& Static(const std::string& method, Signature params, F fn) {
    statics_[method].push_back({std::move(params), WrapStatic(std::move(fn))});
    return *this;
  }
  template <class F>
  JavaClassDef& Method(const std::string& method, Signature params, F fn) {
    methods_[method].push_back({std::move(params), WrapMethod(std::move(fn))});
    return *this;
  }
  JavaClassDef& Constructor(Signature params, ConstructorFn fn);
  // A void initial value gives the type's default (0, false, null).
  JavaClassDef& StaticField(const std::string& name, JavaType type, JavaValue initial = {});
  JavaClassDef& Field(const std::string& name, JavaType type, JavaValue initial = {});

  // The first overload that takes these arguments, or nullptr.
  const StaticMethodFn* FindStatic(const std::string& method, const JavaArgs& args) const;
  const InstanceMethodFn* FindMethod(const std::string& method, const JavaArgs& args) const;
  const ConstructorFn* FindConstructor(const JavaArgs& args) const;
  bool HasConstructors() const { return !constructors_.empty(); }
  // "(long), (long[], int)": the overloads of a member, for error messages ("" when none).
  std::string StaticSignatures(const std::string& method) const;
  std::string MethodSignatures(const std::string& method) const;
  std::string ConstructorSignatures() const;

  const std::map<std::string, JavaField>& StaticFields() const { return staticFields_; }
  const std::map<std::string, JavaField>& Fields() const { return fields_; }

 private:
  template <class Fn>
  struct Overload {
    Signature params;
    Fn fn;
  };
  template <class F>
  static StaticMethodFn WrapStatic(F fn) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, const JavaArgs&>>)
      return [fn = std::move(fn)](const JavaArgs& a) { return fn(a), JavaValue(); };
    else
      return [fn = std::move(fn)](const JavaArgs& a) { return JavaValue(fn(a)); };
  }
  template <class F>
  static InstanceMethodFn WrapMethod(F fn) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, const JavaObject&, const JavaArgs&>>)
      return [fn = std::move(fn)](const JavaObject& self, const JavaArgs& a) {
        return fn(self, a), JavaValue();
      };
    else
      return
          [fn = std::move(fn)](const JavaObject& self, const JavaArgs& a) { return JavaValue(fn(self, a)); };
  }

  std::string name_;
  std::map<std::string, std::vector<Overload<StaticMethodFn>>> statics_;
  std::map<std::string, std::vector<Overload<InstanceMethodFn>>> methods_;
  std::vector<Overload<ConstructorFn>> constructors_;
  std::map<std::string, JavaField> staticFields_;
  std::map<std::string, JavaField> fields_;
};

}  // namespace platform::java
