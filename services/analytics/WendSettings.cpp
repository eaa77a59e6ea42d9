/*
 * Builds the publisher credentials from two layers, the shipped asset and then an optional file in
 * the data directory. Load passes one settings object through ReadOver for each layer, so keys a
 * layer lacks keep what the earlier one gave. A bad layer costs one log line and leaves the object
 * as it was; only the merged result has to be complete.
 */
#include "services/analytics/WendSettings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/JsonFields.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"

namespace services {

bool WendSettings::ReadOver(std::string_view json, std::string_view source, WendSettings& settings,
                            std::string& error) {
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own message quotes the text near the fault, which may be the secret.
    error = fmt::format("{} is not valid JSON (near byte {})", source, e.byte);
    return false;
  }
  // Fields go into a copy, so a failure part-way changes nothing: a good appId followed by an
  // appKey of the wrong type leaves the old appId too.
  WendSettings read = settings;
  try {
    engine::ReadField(value, "appId", read.appId);
    engine::ReadField(value, "appKey", read.appKey);
    engine::ReadField(value, "appSecret", read.appSecret);
  } catch (const engine::JsonError& e) {
    error = fmt::format("{}: {}", source, e.what());  // names the key and the kinds, not the values
    return false;
  }
  settings = std::move(read);
  return true;
}

std::optional<WendSettings> WendSettings::Load() {
  WendSettings settings;
  std::string error;
  // A missing asset is no error by itself, since the file may supply all three keys.
  if (auto asset = engine::Resources::LoadText(kAssetName)) {
    if (!ReadOver(*asset, kAssetName, settings, error)) engine::Log::Error("Wend settings: " + error);
  }
  const std::string path =
      (std::filesystem::path(engine::Paths::persistentDataPath()) / kOverrideFile).string();
  if (engine::FileIO::Exists(path)) {
    if (auto text = engine::FileIO::ReadSettings(path); !text)
      engine::Log::Error("Wend settings: " + text.error());
    else if (!ReadOver(*text, path, settings, error))
      engine::Log::Error("Wend settings: " + error + "; it is ignored");
  }
  if (settings.Complete()) return settings;
  std::vector<std::string> missing;
  // These tests mirror Complete(), so an appId of 0 or -5 is listed as missing.
  if (settings.appId <= 0) missing.push_back("appId");
  if (settings.appKey.empty()) missing.push_back("appKey");
  if (settings.appSecret.empty()) missing.push_back("appSecret");
  engine::Log::Error(fmt::format("Wend settings: {} not set; put them in the asset {} or in {}",
                                 fmt::join(missing, ", "), kAssetName, path));
  return std::nullopt;
}

}  // namespace services
