#pragma once
// The analytics report of an advertisement a page showed: every page names the same ad network.
#include <string_view>

#include "platform/analytics/Analytics.h"

namespace game {

inline constexpr std::string_view kAdNetwork = "Wend";

inline void ReportAdShown(platform::analytics::AdType type, std::string_view placement) {
  platform::analytics::Analytics::AddAdEvent(platform::analytics::AdAction::Show, type, kAdNetwork,
                                             placement);
}

}  // namespace game
