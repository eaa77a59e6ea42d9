#include "services/ads/TavuAdsBase.h"

#include <exception>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"

namespace services::Tavu {

namespace {

struct Held {
  std::mutex mutex;
  std::shared_ptr<const AdsInfoSetting> setting;
};

Held& H() {
  static Held held;
  return held;
}

std::shared_ptr<const AdsInfoSetting> LoadSetting() {
  // Looked up first so a missing asset gives our one line, not the loader's warning as well.
  if (!engine::Resources::ResolvePath(TavuAdsBase::kResourceName, engine::Resources::kTextExtensions)) {
    engine::Log::Warningf("Advertising settings {} not found under {}: using the default values.",
                          TavuAdsBase::kResourceName, engine::Paths::resourcesPath());
    return std::make_shared<const AdsInfoSetting>();
  }
  try {
    if (auto loaded = engine::Resources::Load<AdsInfoSetting>(TavuAdsBase::kResourceName))
      return std::make_shared<const AdsInfoSetting>(std::move(*loaded));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error Tavu Setting") + e.what());
  }
  // Unreadable: every reader uses the settings unchecked, so they get the default values.
  return std::make_shared<const AdsInfoSetting>();
}

}  // namespace

std::shared_ptr<const AdsInfoSetting> TavuAdsBase::Setting() {
  std::lock_guard lock(H().mutex);
  if (!H().setting) H().setting = LoadSetting();
  return H().setting;
}

void TavuAdsBase::SetSetting(std::shared_ptr<const AdsInfoSetting> setting) {
  std::lock_guard lock(H().mutex);
  H().setting = std::move(setting);
}

}  // namespace services::Tavu
