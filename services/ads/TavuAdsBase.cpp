#include "services/ads/TavuAdsBase.h"

#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"

namespace services::Tavu {

namespace {

struct Held {
  std::mutex mutex;
  std::shared_ptr<const AdsInfoSetting> setting;
  // What readers get while the asset cannot be had; one object, so two reads still agree.
  std::shared_ptr<const AdsInfoSetting> fallback = std::make_shared<const AdsInfoSetting>();
  bool failing = false;  // the failure has been logged; the next success or SetSetting clears it
};

Held& H() {
  static Held held;
  return held;
}

// The asset, or nothing (logged once per run of failures) when it is missing or unreadable.
std::optional<AdsInfoSetting> LoadSetting(bool& failing) {
  // Looked up first so a missing asset gives our one line, not the loader's warning as well.
  if (!engine::Resources::ResolvePath(TavuAdsBase::kResourceName, engine::Resources::kTextExtensions)) {
    if (!std::exchange(failing, true))
      engine::Log::Warningf(
          "Advertising settings {} not found under {}: using the default values until it is there.",
          TavuAdsBase::kResourceName, engine::Paths::resourcesPath());
    return std::nullopt;
  }
  try {
    if (auto loaded = engine::Resources::Load<AdsInfoSetting>(TavuAdsBase::kResourceName)) {
      failing = false;
      KeepInRange(*loaded);
      return loaded;
    }
  } catch (const std::exception& e) {
    if (!std::exchange(failing, true)) engine::Log::Error(std::string("Error Tavu Setting") + e.what());
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const AdsInfoSetting> TavuAdsBase::Setting() {
  std::lock_guard lock(H().mutex);
  if (H().setting) return H().setting;
  if (auto loaded = LoadSetting(H().failing))
    H().setting = std::make_shared<const AdsInfoSetting>(std::move(*loaded));
  // Nothing held: every reader uses the settings unchecked, so they get the default values,
  // and the next read looks for the asset again.
  return H().setting ? H().setting : H().fallback;
}

void TavuAdsBase::SetSetting(std::shared_ptr<const AdsInfoSetting> setting) {
  std::lock_guard lock(H().mutex);
  H().setting = std::move(setting);
  H().failing = false;
}

}  // namespace services::Tavu
