#pragma once
// TavuAdsBase: hands every reader the same advertising settings, loaded on first use.
//
// Readers use the settings without checking them, so Setting() never gives null: a missing asset
// gives the new-asset values (one log line), and so does an asset of the wrong shape (logged as
// "Error Tavu Setting" followed by the error's message). Neither is held: the next read looks for
// the asset again, and the log stays quiet until it has been found once more. Values out of
// range (a negative cool-down or level) keep their new-asset values, each with a warning.
#include <memory>
#include <string_view>

#include "services/ads/AdsInfoSetting.h"

namespace services::Tavu {

class TavuAdsBase {
 public:
  static constexpr std::string_view kResourceName = "Tavu/AdsSetting";

  TavuAdsBase() = delete;

  static std::shared_ptr<const AdsInfoSetting> Setting();
  // Replaces the held settings; null drops them, so the next read loads the asset again.
  static void SetSetting(std::shared_ptr<const AdsInfoSetting> setting);
};

}  // namespace services::Tavu
