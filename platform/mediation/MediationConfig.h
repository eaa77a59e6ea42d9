#pragma once
// How the simulated ad network behaves: read from <data dir>/mediation.json when the SDK
// initialises, for example
//   {"initSeconds": 0.5, "loadSeconds": 1, "showSeconds": 5, "failFirstLoads": 0,
//    "fill": 1, "fillByFormat": {"interstitial": 0.5, "rewarded": 1, "appOpen": 0, "banner": 1}}
// Times are real seconds. fill is the share of loads that succeed (0..1), spread evenly: 0.5
// fails the first load and fills the second, and so on. failFirstLoads fails the first N loads
// of every format with a network error. A missing file gives the defaults; a bad file or value
// gives one error line and the defaults for what is bad.
#include <array>
#include <string>
#include <string_view>

#include "platform/mediation/MediationTypes.h"

namespace platform::mediation {

struct MediationConfig {
  static constexpr std::string_view kFileName = "mediation.json";

  float initSeconds = 0.5f;
  float loadSeconds = 1.0f;
  float showSeconds = 5.0f;  // the full-screen countdown; the close button shows after it
  int failFirstLoads = 0;
  std::array<float, 4> fill{1, 1, 1, 1};  // by AdFormat

  float FillOf(AdFormat format) const { return fill[static_cast<std::size_t>(format)]; }
  // Throws std::runtime_error naming the bad key.
  static MediationConfig Parse(std::string_view json);
  // The data directory's file, else the defaults.
  static MediationConfig Load();
};

}  // namespace platform::mediation
