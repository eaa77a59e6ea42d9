#pragma once
// Assets under the resources folder (Paths::resourcesPath()), addressed by name without
// extension: "section_1" is section_1.json, "Tavu/AdsSetting" is Tavu/AdsSetting.json.
// Names are relative paths with '/' separators; a name with a ".." part, an absolute path or a
// backslash is refused (logged once per name). A missing asset gives nothing and one warning.
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonFields.h"

namespace engine {

// A data asset that is not valid JSON or does not have the shape of its type.
class ResourceError : public std::runtime_error {
 public:
  ResourceError(std::string asset, std::string key, const std::string& message)
      : std::runtime_error(message), asset_(std::move(asset)), key_(std::move(key)) {}
  const std::string& asset() const { return asset_; }
  const std::string& key() const { return key_; }  // "" when the whole file is at fault

 private:
  std::string asset_;
  std::string key_;
};

class Resources {
 public:
  // Tried in this order by LoadText and Load.
  static constexpr std::string_view kTextExtensions[] = {".json", ".txt", ".html", ".bytes"};

  // The content of the first of <name>.json, .txt, .html, .bytes that exists (a leading UTF-8
  // byte order mark removed).
  static std::optional<std::string> LoadText(std::string_view name);

  // A typed data asset: the JSON of LoadText(name) read with ReadJson (the type's from_json).
  // Missing: nullopt. Not JSON, or the wrong shape: ResourceError naming the asset and the key.
  template <class T>
  static std::optional<T> Load(std::string_view name);

  // For other kinds of asset (pictures, sounds): the path of the first <name><extension> that is
  // a regular file under the resources folder, or nullopt (silently when missing; an unsafe name
  // is logged).
  static std::optional<std::string> ResolvePath(std::string_view name,
                                                std::span<const std::string_view> extensions);
  static std::optional<std::string> ResolvePath(std::string_view name,
                                                std::initializer_list<std::string_view> extensions) {
    return ResolvePath(name, std::span<const std::string_view>(extensions.begin(), extensions.size()));
  }

  static bool IsSafeName(std::string_view name);
  // Logs a missing asset once per name and folder; for loaders built on ResolvePath.
  static void ReportMissing(std::string_view name, std::span<const std::string_view> extensions);

 private:
  struct Text {
    std::string path;
    std::string content;
  };
  static std::optional<Text> Read(std::string_view name);
  static nlohmann::json Parse(std::string_view name, const Text& text);
  [[noreturn]] static void Fail(std::string_view name, const Text& text, const JsonError& error);
};

template <class T>
std::optional<T> Resources::Load(std::string_view name) {
  auto text = Read(name);
  if (!text) return std::nullopt;
  nlohmann::json json = Parse(name, *text);
  T value{};
  try {
    ReadJson(json, value);
  } catch (const JsonError& e) {
    Fail(name, *text, e);
  }
  return value;
}

}  // namespace engine
