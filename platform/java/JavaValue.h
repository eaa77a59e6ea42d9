#pragma once
// A Java value as it crosses the bridge: void, null, the primitives the game passes, strings,
// objects, proxies and the two array types. Copies are cheap and safe to hand between threads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// The Java type a C++ result or field type reads as.
template <class T>
struct JavaTypeOf;
template <>
struct JavaTypeOf<bool> {
  static constexpr JavaType value = JavaType::Boolean;
};
template <>
struct JavaTypeOf<int> {
  static constexpr JavaType value = JavaType::Int;
};
template <>
struct JavaTypeOf<long> {
  static constexpr JavaType value = JavaType::Long;
};
template <>
struct JavaTypeOf<long long> {
  static constexpr JavaType value = JavaType::Long;
};
template <>
struct JavaTypeOf<float> {
  static constexpr JavaType value = JavaType::Float;
};
template <>
struct JavaTypeOf<double> {
  static constexpr JavaType value = JavaType::Double;
};
template <>
struct JavaTypeOf<std::string> {
  static constexpr JavaType value = JavaType::String;
};
template <>
struct JavaTypeOf<JavaObject> {
  static constexpr JavaType value = JavaType::Object;
};
template <>
struct JavaTypeOf<JavaValue> {
  static constexpr JavaType value = JavaType::Any;
};
template <>
struct JavaTypeOf<std::vector<long>> {
  static constexpr JavaType value = JavaType::LongArray;
};
template <>
struct JavaTypeOf<std::vector<long long>> {
  static constexpr JavaType value = JavaType::LongArray;
};
template <>
struct JavaTypeOf<std::vector<int>> {
  static constexpr JavaType value = JavaType::IntArray;
};

// Reads a call's result as T. A result of another type raises a Java exception of class
// `errorClass` (a real bridge fails the same way when the signature it asks for does not exist);
// `where` names the call in the message.
template <class T>
T FromJava(const JavaValue& v, std::string_view errorClass, std::string_view where);
template <>
bool FromJava<bool>(const JavaValue&, std::string_view, std::string_view);
template <>
int FromJava<int>(const JavaValue&, std::string_view, std::string_view);
template <>
long FromJava<long>(const JavaValue&, std::string_view, std::string_view);
template <>
long long FromJava<long long>(const JavaValue&, std::string_view, std::string_view);
template <>
float FromJava<float>(const JavaValue&, std::string_view, std::string_view);
template <>
double FromJava<double>(const JavaValue&, std::string_view, std::string_view);
template <>
std::string FromJava<std::string>(const JavaValue&, std::string_view, std::string_view);
template <>
JavaObject FromJava<JavaObject>(const JavaValue&, std::string_view, std::string_view);
template <>
JavaValue FromJava<JavaValue>(const JavaValue&, std::string_view, std::string_view);
template <>
std::vector<long> FromJava<std::vector<long>>(const JavaValue&, std::string_view, std::string_view);
template <>
std::vector<long long> FromJava<std::vector<long long>>(const JavaValue&, std::string_view, std::string_view);
template <>
std::vector<int> FromJava<std::vector<int>>(const JavaValue&, std::string_view, std::string_view);

}  // namespace platform::java
