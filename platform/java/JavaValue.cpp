/*
 * Converts between C++ types and the tagged value that crosses the bridge. The constructors turn
 * null pointers and null objects into the one Null state. Reading is strict: the As methods go
 * through Read, which raises a class cast exception on a wrong type, while FromJava checks first
 * through Expect and raises the error class its caller chose. ToString supplies the text for those
 * messages.
 */
#include "platform/java/JavaValue.h"

#include <fmt/format.h>

#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

namespace platform::java {

std::string_view JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return "void";
    case JavaType::Null:
      return "null";
    case JavaType::Boolean:
      return "boolean";
    case JavaType::Int:
      return "int";
    case JavaType::Long:
      return "long";
    case JavaType::Float:
      return "float";
    case JavaType::Double:
      return "double";
    case JavaType::String:
      return "String";
    case JavaType::Object:
      return "Object";
    case JavaType::Proxy:
      return "proxy";
    case JavaType::LongArray:
      return "long[]";
    case JavaType::IntArray:
      return "int[]";
    case JavaType::Any:
      return "any";
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "?";
}

// A String value passes for a declared Object, but an Object value does not pass for a declared
// String. Null passes for Any and the reference types and is refused by the primitives: a declared
// Int takes Int alone, neither Null nor Long.
bool JavaTypeAccepts(JavaType declared, JavaType value) {
  switch (declared) {
    case JavaType::Any:
      return value != JavaType::Void;
    case JavaType::Object:
      return value == JavaType::Null || value == JavaType::String || value == JavaType::Object ||
             value == JavaType::Proxy || value == JavaType::LongArray || value == JavaType::IntArray;
    case JavaType::String:
    case JavaType::Proxy:
    case JavaType::LongArray:
    case JavaType::IntArray:
      return value == declared || value == JavaType::Null;
    // Nothing can be declared with these two, so they refuse even a value of their own type.
    case JavaType::Void:
    case JavaType::Null:
      return false;
    default:
      return value == declared;  // primitives: no widening, as a bridge's signature match
  }
}

// The pointer is tested first because building a std::string from a null pointer is undefined.
JavaValue::JavaValue(const char* s) {
  if (s)
    v_ = std::string(s);
  else
    v_ = nullptr;
}

JavaValue::JavaValue(const JavaObject& object) {
  if (object.IsNull())
    v_ = nullptr;
  else
    v_ = object.instance();
}

JavaValue::JavaValue(std::shared_ptr<JavaProxy> proxy) {
  if (proxy)
    v_ = std::move(proxy);
  else
    v_ = nullptr;
}

// Where std::int64_t is long, a vector of long long is a distinct type even at the same width, so
// the elements are copied one by one.
JavaValue::JavaValue(const std::vector<long long>& longs)
    : v_(std::vector<std::int64_t>(longs.begin(), longs.end())) {}

JavaType JavaValue::type() const {
  // Indexed by the variant's position, so the order must match Storage in the header: index 3
  // holds std::int32_t and gives Int. A new alternative needs its entry at the same place here.
  static constexpr JavaType kByIndex[] = {JavaType::Void,   JavaType::Null,      JavaType::Boolean,
                                          JavaType::Int,    JavaType::Long,      JavaType::Float,
                                          JavaType::Double, JavaType::String,    JavaType::Object,
                                          JavaType::Proxy,  JavaType::LongArray, JavaType::IntArray};
  return kByIndex[v_.index()];
}

namespace {

// ToString reads a value by its own type, so building this message does not end in another cast
// failure.
[[noreturn]] void CastFailure(const JavaValue& v, JavaType wanted) {
  throw JavaException(exceptions::kClassCast,
                      fmt::format("{} cannot be read as {}", v.ToString(), JavaTypeName(wanted)));
}

// Takes the storage as a parameter because it is private to JavaValue and this helper is no
// member. The reference returned points into that value and is good only as long as the value is
// unchanged and alive.
template <class S>
const S& Read(const JavaValue& value, const auto& storage, JavaType wanted) {
  if (auto* p = std::get_if<S>(&storage)) return *p;
  CastFailure(value, wanted);
}

// The suffix follows each item and the separator goes before all but the first: 0 and 20 with
// suffix L give 0L, 20L.
template <class V>
std::string Join(const std::vector<V>& items, std::string_view suffix = {}) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += fmt::format("{}{}{}", i ? ", " : "", items[i], suffix);
  return out;
}

// Escapes quotes and backslashes so that the end of the text stays clear: a"b becomes "a\"b".
// Other characters, line breaks included, go through as they are.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

// These five do not convert between number types: a value made from int 20 reads with AsInt, and
// AsLong raises on it. Null raises too, as no primitive can stand for it.
bool JavaValue::AsBool() const { return Read<bool>(*this, v_, JavaType::Boolean); }
std::int32_t JavaValue::AsInt() const { return Read<std::int32_t>(*this, v_, JavaType::Int); }
std::int64_t JavaValue::AsLong() const { return Read<std::int64_t>(*this, v_, JavaType::Long); }
float JavaValue::AsFloat() const { return Read<float>(*this, v_, JavaType::Float); }
double JavaValue::AsDouble() const { return Read<double>(*this, v_, JavaType::Double); }

// Null is tested before Read because it is an alternative of its own, which Read would refuse.
// Null and "" therefore read alike here; IsNull tells them apart.
std::string JavaValue::AsString() const {
  if (IsNull()) return {};
  return Read<std::string>(*this, v_, JavaType::String);
}

JavaObject JavaValue::AsObject() const {
  if (IsNull()) return {};
  return JavaObject(Read<std::shared_ptr<JavaInstance>>(*this, v_, JavaType::Object));
}

std::shared_ptr<JavaProxy> JavaValue::AsProxy() const {
  if (IsNull()) return nullptr;
  return Read<std::shared_ptr<JavaProxy>>(*this, v_, JavaType::Proxy);
}

std::vector<std::int64_t> JavaValue::AsLongArray() const {
  if (IsNull()) return {};
  return Read<std::vector<std::int64_t>>(*this, v_, JavaType::LongArray);
}

std::vector<std::int32_t> JavaValue::AsIntArray() const {
  if (IsNull()) return {};
  return Read<std::vector<std::int32_t>>(*this, v_, JavaType::IntArray);
}

// The suffixes keep equal numbers of different types apart in the text: int 20 prints as 20, long
// 20 as 20L.
std::string JavaValue::ToString() const {
  switch (type()) {
    case JavaType::Void:
      return "void";
    case JavaType::Null:
      return "null";
    case JavaType::Boolean:
      return AsBool() ? "true" : "false";
    case JavaType::Int:
      return fmt::format("{}", AsInt());
    case JavaType::Long:
      return fmt::format("{}L", AsLong());
    case JavaType::Float:
      return fmt::format("{}f", AsFloat());
    case JavaType::Double:
      return fmt::format("{}", AsDouble());
    case JavaType::String:
      return Quote(AsString());
    case JavaType::Object: {
      // Taken straight from the variant, as the class name and id come from the instance and no
      // JavaObject wrapper is needed.
      auto& instance = std::get<std::shared_ptr<JavaInstance>>(v_);
      return fmt::format("{}@{}", instance->ClassName(), instance->Id());
    }
    case JavaType::Proxy:
      return "proxy:" + std::get<std::shared_ptr<JavaProxy>>(v_)->InterfaceName();
    case JavaType::LongArray:
      return "long[]{" + Join(std::get<std::vector<std::int64_t>>(v_), "L") + "}";
    case JavaType::IntArray:
      return "int[]{" + Join(std::get<std::vector<std::int32_t>>(v_)) + "}";
    case JavaType::Any:
      break;
  }
  return "?";
}

// The variant compares the alternative before the content, so int 20 differs from long 20. A NaN
// is unequal even to itself.
bool JavaValue::operator==(const JavaValue& other) const { return v_ == other.v_; }

// An empty list gives "()"; a long 20 and a string give (20L, "vibrator").
std::string ArgsToString(const JavaArgs& args) {
  std::string out = "(";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].ToString();
  return out + ")";
}

namespace {

// Void and null print as their own type names, so the type is left out for them; a long reads as
// "long 20L".
std::string Describe(const JavaValue& v) {
  if (v.IsVoid() || v.IsNull()) return v.ToString();
  return fmt::format("{} {}", JavaTypeName(v.type()), v.ToString());
}

// Returns v itself on a match, so the result lives no longer than the argument. The null test must
// come before the general failure, or null would raise errorClass. With Int wanted, a long 20 ends
// in "gave long 20L where int was asked for".
const JavaValue& Expect(const JavaValue& v, JavaType wanted, std::string_view errorClass,
                        std::string_view where) {
  if (v.type() == wanted) return v;
  if (v.IsNull())  // a primitive result cannot be null: Java's own unboxing failure
    throw JavaException(exceptions::kNullPointer,
                        fmt::format("{} gave null for a {} result", where, JavaTypeName(wanted)),
                        std::string(where));
  throw JavaException(
      std::string(errorClass),
      fmt::format("{} gave {} where {} was asked for", where, Describe(v), JavaTypeName(wanted)),
      std::string(where));
}

// Proxy is not listed because JavaTypeOf names no C++ type for it, so FromJava cannot be asked for
// one.
constexpr bool IsReference(JavaType t) {
  return t == JavaType::String || t == JavaType::Object || t == JavaType::LongArray ||
         t == JavaType::IntArray;
}

}  // namespace

template <class T>
T FromJava(const JavaValue& v, std::string_view errorClass, std::string_view where) {
  constexpr JavaType wanted = JavaTypeOf<T>::value;
  // A JavaValue result is handed back unchecked, so void and null pass through as well.
  if constexpr (wanted == JavaType::Any) {
    return v;
  } else {
    // Null references read as null / empty; a null primitive is Java's own unboxing failure.
    if constexpr (IsReference(wanted)) {
      if (v.IsNull()) return T();
    }
    const JavaValue& checked = Expect(v, wanted, errorClass, where);
    if constexpr (wanted == JavaType::Boolean)
      return checked.AsBool();
    else if constexpr (wanted == JavaType::Int)
      return checked.AsInt();
    else if constexpr (wanted == JavaType::Long)
      return static_cast<T>(checked.AsLong());
    else if constexpr (wanted == JavaType::Float)
      return checked.AsFloat();
    else if constexpr (wanted == JavaType::Double)
      return checked.AsDouble();
    else if constexpr (wanted == JavaType::String)
      return checked.AsString();
    else if constexpr (wanted == JavaType::Object)
      return checked.AsObject();
    else if constexpr (wanted == JavaType::LongArray) {
      // The elements arrive as std::int64_t while T holds long or long long; the range constructor
      // builds either.
      auto longs = checked.AsLongArray();
      return T(longs.begin(), longs.end());
    } else
      return checked.AsIntArray();
  }
}

// The template body is in this file alone, so callers elsewhere link to these instances. A type
// added to JavaTypeOf needs its line here too.
template bool FromJava<bool>(const JavaValue&, std::string_view, std::string_view);
template int FromJava<int>(const JavaValue&, std::string_view, std::string_view);
template long FromJava<long>(const JavaValue&, std::string_view, std::string_view);
template long long FromJava<long long>(const JavaValue&, std::string_view, std::string_view);
template float FromJava<float>(const JavaValue&, std::string_view, std::string_view);
template double FromJava<double>(const JavaValue&, std::string_view, std::string_view);
template std::string FromJava<std::string>(const JavaValue&, std::string_view, std::string_view);
template JavaObject FromJava<JavaObject>(const JavaValue&, std::string_view, std::string_view);
template JavaValue FromJava<JavaValue>(const JavaValue&, std::string_view, std::string_view);
template std::vector<long> FromJava<std::vector<long>>(const JavaValue&, std::string_view, std::string_view);
template std::vector<long long> FromJava<std::vector<long long>>(const JavaValue&, std::string_view,
                                                                 std::string_view);
template std::vector<int> FromJava<std::vector<int>>(const JavaValue&, std::string_view, std::string_view);

}  // namespace platform::java
