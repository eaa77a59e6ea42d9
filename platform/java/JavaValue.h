#pragma once
// A Java value as it crosses the bridge: void, null, the primitives the game passes, strings,
// objects, proxies and the two array types. Copies are cheap and safe to hand between threads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::java {

class JavaObject;
class JavaInstance;
class JavaProxy;

// Value types, and the parameter and field types of emulated classes. Any is only a parameter
// type (it accepts every value but void); Object as a parameter accepts any reference.
enum class JavaType {
  Void,
  Null,
  Boolean,
  Int,
  Long,
  Float,
  Double,
  String,
  Object,
  Proxy,
  LongArray,
  IntArray,
  Any
};

// The Java spelling of a type: "boolean", "long", "long[]", "String", "Object"...
std::string_view JavaTypeName(JavaType type);
// Whether a parameter or field of type `declared` takes a value of type `value`.
bool JavaTypeAccepts(JavaType declared, JavaType value);

class JavaValue {
 public:
  JavaValue() = default;  // void
  JavaValue(std::nullptr_t) : v_(nullptr) {}
  JavaValue(bool b) : v_(b) {}
  JavaValue(int i) : v_(std::int32_t{i}) {}
  JavaValue(long l) : v_(std::int64_t{l}) {}  // Java long: both 64-bit C++ spellings
  JavaValue(long long l) : v_(static_cast<std::int64_t>(l)) {}
  JavaValue(float f) : v_(f) {}
  JavaValue(double d) : v_(d) {}
  JavaValue(const char* s);  // a null pointer becomes null
  JavaValue(std::string s) : v_(std::move(s)) {}
  JavaValue(std::string_view s) : v_(std::string(s)) {}
  JavaValue(const JavaObject& object);  // a null object becomes null
  JavaValue(std::shared_ptr<JavaProxy> proxy);
  JavaValue(std::vector<std::int64_t> longs) : v_(std::move(longs)) {}
  JavaValue(const std::vector<long long>& longs);
  JavaValue(std::vector<std::int32_t> ints) : v_(std::move(ints)) {}

  static JavaValue Void() { return {}; }
  static JavaValue Null() { return nullptr; }

  JavaType type() const;
  bool IsVoid() const { return type() == JavaType::Void; }
  bool IsNull() const { return type() == JavaType::Null; }

  // Each raises java.lang.ClassCastException when the value is of another type (a null
  // string, array, object or proxy reads as null / empty where noted).
  bool AsBool() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  std::string AsString() const;                   // null: ""
  JavaObject AsObject() const;                    // null: a null object
  std::shared_ptr<JavaProxy> AsProxy() const;     // null: nullptr
  std::vector<std::int64_t> AsLongArray() const;  // null: empty
  std::vector<std::int32_t> AsIntArray() const;   // null: empty

  // The text the recorder and the logs show: 20, 20L, 1.5f, 1.5, true, "text", null,
  // long[]{0, 20}, int[]{0, 40}, android.os.Vibrator@3, proxy:com.x.Callback.
  std::string ToString() const;

  // Same type and value; objects and proxies compare by identity.
  bool operator==(const JavaValue& other) const;

 private:
  using Storage = std::variant<std::monostate, std::nullptr_t, bool, std::int32_t, std::int64_t, float,
                               double, std::string, std::shared_ptr<JavaInstance>, std::shared_ptr<JavaProxy>,
                               std::vector<std::int64_t>, std::vector<std::int32_t>>;
  Storage v_;
};

using JavaArgs = std::vector<JavaValue>;

template <class... A>
JavaArgs MakeJavaArgs(A&&... args) {
  JavaArgs out;
  out.reserve(sizeof...(A));
  (out.emplace_back(std::forward<A>(args)), ...);
  return out;
}

// "(20L, \"vibrator\")": an argument list as the recorder shows it.
std::string ArgsToString(const JavaArgs& args);

template <class T, class... Options>
inline constexpr bool kJavaOneOf = (std::is_same_v<T, Options> || ...);

// The Java type a C++ result or field type reads as; JavaValue takes any.
template <class T>
struct JavaTypeOf {
  static constexpr JavaType value = [] {
    if constexpr (std::is_same_v<T, bool>)
      return JavaType::Boolean;
    else if constexpr (std::is_same_v<T, int>)
      return JavaType::Int;
    else if constexpr (kJavaOneOf<T, long, long long>)
      return JavaType::Long;
    else if constexpr (std::is_same_v<T, float>)
      return JavaType::Float;
    else if constexpr (std::is_same_v<T, double>)
      return JavaType::Double;
    else if constexpr (std::is_same_v<T, std::string>)
      return JavaType::String;
    else if constexpr (std::is_same_v<T, JavaObject>)
      return JavaType::Object;
    else if constexpr (std::is_same_v<T, JavaValue>)
      return JavaType::Any;
    else if constexpr (kJavaOneOf<T, std::vector<long>, std::vector<long long>>)
      return JavaType::LongArray;
    else if constexpr (std::is_same_v<T, std::vector<int>>)
      return JavaType::IntArray;
    else
      static_assert(sizeof(T) == 0, "no Java type reads as this C++ type");
  }();
};

// Reads a call's result as T, for each T that JavaTypeOf names. A result of another type raises a
// Java exception of class `errorClass` (a real bridge fails the same way when the signature it asks
// for does not exist); `where` names the call in the message.
template <class T>
T FromJava(const JavaValue& v, std::string_view errorClass, std::string_view where);

}  // namespace platform::java
