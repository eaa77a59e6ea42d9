/*
 * Looks for the mediation SDK key in two places in turn, a settings file in the persistent data
 * folder and then a packaged resource, putting both through the same JSON check.
 */
#include "services/ads/AdsKeys.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"

namespace services {
namespace {

// The key in a JSON text; never echoes the text, which holds the key.
std::optional<std::string> KeyIn(const std::string& text, const std::string& where) {
  // Text that does not parse gives a discarded value instead of an exception; is_object is false
  // for it, so it ends in the same warning as a wrong shape.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  auto it = j.is_object() ? j.find("sdkKey") : j.end();
  if (it == j.end() || !it->is_string()) {
    engine::Log::Warningf("Advertising keys in {} not read: it must be a JSON object with a text \"sdkKey\".",
                          where);
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace

std::string AdsKeys::MediationSdkKey() {
  const std::string path = (std::filesystem::path(engine::Paths::persistentDataPath()) / kFileName).string();
  if (engine::FileIO::Exists(path)) {
    if (auto text = engine::FileIO::ReadSettings(path)) {
      // A file that fails the check does not end the search: the packaged resource is tried next.
      if (auto key = KeyIn(*text, path)) return *key;
    } else {
      engine::Log::Warningf("Advertising keys not read: {}.", text.error());
    }
  }
  if (auto text = engine::Resources::LoadText(kResourceName)) {
    if (auto key = KeyIn(*text, std::string(kResourceName))) return *key;
  }
  return {};
}

}  // namespace services
