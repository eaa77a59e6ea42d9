#pragma once
// Reading JSON into typed records. Keys are exact and case-sensitive; keys a record does not read
// are ignored; a value of the wrong kind is a JsonError naming where it is
// ("levels[2].word: expected a string, found number").
//
// A record type reads itself with an ADL from_json built on ReadField:
//   void from_json(const nlohmann::json& j, Level& l) {
//     engine::ReadField(j, "word", l.word);      // missing: l.word keeps its value
//     engine::RequireField(j, "id", l.id);       // missing: error
//   }
// Numbers are strict: an integer field takes only whole numbers within its range, a bool only
// true/false; a float field takes any number.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, std::string detail)
      : std::runtime_error(path.empty() ? detail : path + ": " + detail),
        path_(std::move(path)),
        detail_(std::move(detail)) {}
  const std::string& path() const { return path_; }  // "" for the value itself
  const std::string& detail() const { return detail_; }

 private:
  std::string path_;
  std::string detail_;
};

template <class T>
void ReadJson(const nlohmann::json& value, T& out);

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

inline std::string Join(std::string_view outer, const std::string& inner) {
  if (inner.empty()) return std::string(outer);
  if (inner.front() == '[') return std::string(outer) + inner;
  return std::string(outer) + "." + inner;
}

[[noreturn]] inline void Mismatch(std::string_view expected, const nlohmann::json& value) {
  throw JsonError("", std::string("expected ") + std::string(expected) + ", found " + value.type_name());
}

// nlohmann's "[json.exception.type_error.302] type must be ..." without the bracketed tag.
inline std::string Clean(const char* what) {
  std::string_view text(what);
  if (!text.empty() && text.front() == '[') {
    if (auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

}  // namespace json_detail

template <class T>
void ReadJson(const nlohmann::json& value, T& out) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, nlohmann::json>) {
    out = value;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) Mismatch("true or false", value);
    out = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) Mismatch("a whole number", value);
    bool fits;
    if (value.is_number_unsigned())
      fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    else {
      auto v = value.get<std::int64_t>();
      fits = std::is_signed_v<T> ? (v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                    v <= static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                                 : v >= 0 && static_cast<std::uint64_t>(v) <=
                                                 static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    }
    if (!fits) throw JsonError("", "number " + value.dump() + " is out of range");
    out = value.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) Mismatch("a number", value);
    out = static_cast<T>(value.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) Mismatch("a string", value);
    out = value.get_ref<const std::string&>();
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) Mismatch("an array", value);
    T items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      typename T::value_type item{};
      try {
        ReadJson(value[i], item);
      } catch (const JsonError& e) {
        throw JsonError(Join("[" + std::to_string(i) + "]", e.path()), e.detail());
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (IsOptional<T>::value) {
    if (value.is_null()) {
      out.reset();
    } else {
      typename T::value_type inner{};
      ReadJson(value, inner);
      out = std::move(inner);
    }
  } else {
    // A record (its from_json, which may itself throw JsonError) or any other type nlohmann reads.
    try {
      value.get_to(out);
    } catch (const nlohmann::json::exception& e) {
      throw JsonError("", Clean(e.what()));
    }
  }
}

// Reads object[key] into `out`; a missing key leaves `out` as it is.
template <class T>
void ReadField(const nlohmann::json& object, std::string_view key, T& out) {
  if (!object.is_object()) json_detail::Mismatch("an object", object);
  auto it = object.find(std::string(key));
  if (it == object.end()) return;
  try {
    ReadJson(*it, out);
  } catch (const JsonError& e) {
    throw JsonError(json_detail::Join(key, e.path()), e.detail());
  }
}

// As ReadField, but a missing key is an error.
template <class T>
void RequireField(const nlohmann::json& object, std::string_view key, T& out) {
  if (!object.is_object()) json_detail::Mismatch("an object", object);
  if (!object.contains(std::string(key))) throw JsonError(std::string(key), "missing");
  ReadField(object, key, out);
}

}  // namespace engine
