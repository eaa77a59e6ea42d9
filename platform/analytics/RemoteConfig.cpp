/*
 * Builds the remote configuration from JSON text, trying the data directory's file first and the
 * packaged resource second. Parse reports a problem by throwing, and Load turns each throw into a
 * log line and moves on to the next source, so bad content does not stop its caller.
 */
#include "platform/analytics/RemoteConfig.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"

namespace platform::analytics {

namespace {

// A missing key and a null both give an empty text; other non-texts throw and so reject the whole
// source.
std::string OptionalText(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return "";
  if (!it->is_string()) throw std::runtime_error(fmt::format("\"{}\" must be a string", key));
  return it->get<std::string>();
}

}  // namespace

RemoteConfig RemoteConfig::Parse(std::string_view text) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(fmt::format("not valid JSON (at byte {})", e.byte));
  }
  if (!j.is_object()) throw std::runtime_error("the top level must be an object");
  // Filled locally and returned only at the end, so one bad entry never leaves a half-read
  // configuration.
  RemoteConfig config;
  if (auto it = j.find("configs"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) throw std::runtime_error("\"configs\" must be an object of texts");
    // 7 becomes "7" and true becomes "true". A null is left out, so readers get their own default;
    // a list or an object throws.
    for (auto& [key, value] : it->items()) {
      if (value.is_string())
        config.configs[key] = value.get<std::string>();
      else if (value.is_number() || value.is_boolean())
        config.configs[key] = value.dump();
      else if (!value.is_null())
        throw std::runtime_error(fmt::format("configs \"{}\" must be a text or a number", key));
    }
  }
  config.abTestingId = OptionalText(j, "abTestingId");
  config.abTestingVariantId = OptionalText(j, "abTestingVariantId");
  return config;
}

RemoteConfig RemoteConfig::Load() {
  const std::string path = (std::filesystem::path(engine::Paths::persistentDataPath()) / kFileName).string();
  if (engine::FileIO::Exists(path)) {
    auto text = engine::FileIO::ReadSettings(path);
    try {
      // Sends a failed read down the same path as bad content.
      if (!text) throw std::runtime_error(text.error());
      return Parse(*text);
    } catch (const std::exception& e) {
      engine::Log::Errorf(
          "Remote configuration {} skipped: {}. Fix or delete it; the packaged default is used.", path,
          e.what());
    }
  }
  if (auto packaged = engine::Resources::LoadText(kPackagedResource)) {
    try {
      return Parse(*packaged);
    } catch (const std::exception& e) {
      engine::Log::Errorf("The packaged remote configuration {} is unusable: {}; no remote values apply.",
                          kPackagedResource, e.what());
    }
  }
  // Empty maps and ids: lookups then fall back to the callers' defaults.
  return {};
}

}  // namespace platform::analytics
