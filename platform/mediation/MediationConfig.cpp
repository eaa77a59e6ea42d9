/*
 * Reads the simulated network's settings from JSON and checks each number against a range. Parse
 * does the checking and throws; Load finds the file and turns a read or parse failure into a
 * logged error and the defaults. One bad value makes Load drop the whole file's settings, not just
 * that key.
 */
#include "platform/mediation/MediationConfig.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"

namespace platform::mediation {
namespace {

using json = nlohmann::json;

// Both bounds are allowed. A missing key keeps the fallback, but a key that is present with
// another type, null included, throws.
float Number(const json& j, const char* key, float fallback, float min, float max) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min ||
      it->get<double>() > max)
    throw std::runtime_error(fmt::format("{} must be a number from {} to {}", key, min, max));
  return it->get<float>();
}

}  // namespace

MediationConfig MediationConfig::Parse(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the next check.
  json j = json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  MediationConfig c;
  c.initSeconds = Number(j, "initSeconds", c.initSeconds, 0, 3600);
  c.loadSeconds = Number(j, "loadSeconds", c.loadSeconds, 0, 3600);
  c.showSeconds = Number(j, "showSeconds", c.showSeconds, 0, 3600);
  // The cast cuts off a fraction: 2.9 fails the first 2 loads.
  c.failFirstLoads = static_cast<int>(Number(j, "failFirstLoads", 0, 0, 1000));
  const float fill = Number(j, "fill", 1, 0, 1);
  c.fill = {fill, fill, fill, fill};
  if (auto it = j.find("fillByFormat"); it != j.end()) {
    if (!it->is_object()) throw std::runtime_error("fillByFormat must be an object");
    // Must stay in AdFormat's order, because FillOf indexes by it. A format left out keeps the
    // general fill: fill 0.5 with rewarded 1 gives {0.5, 0.5, 1, 0.5}.
    const char* names[] = {"appOpen", "interstitial", "rewarded", "banner"};
    for (std::size_t i = 0; i < 4; ++i) c.fill[i] = Number(*it, names[i], c.fill[i], 0, 1);
  }
  return c;
}

MediationConfig MediationConfig::Load() {
  const std::string path = (std::filesystem::path(engine::Paths::persistentDataPath()) / kFileName).string();
  if (!engine::FileIO::Exists(path)) return {};
  auto text = engine::FileIO::ReadSettings(path);
  if (!text) {
    engine::Log::Errorf("Mediation settings not read: {}. Using the default fill and timings.", text.error());
    return {};
  }
  try {
    return Parse(*text);
  } catch (const std::exception& e) {
    engine::Log::Errorf("Mediation settings {} not used: {}. Using the default fill and timings.", path,
                        e.what());
    return {};
  }
}

}  // namespace platform::mediation
