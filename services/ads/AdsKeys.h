#pragma once
// The mediation account's SDK key: a setting of the build, never a constant in the code and never
// written to a log. Read from <data dir>/ads-keys.json, else the packaged resource "Tavu/AdsKeys":
//   {"sdkKey": "..."}
// Missing or unreadable: empty (one warning line that names the file, never the key).
#include <string>
#include <string_view>

namespace services {

class AdsKeys {
 public:
  static constexpr std::string_view kFileName = "ads-keys.json";
  static constexpr std::string_view kResourceName = "Tavu/AdsKeys";

  AdsKeys() = delete;
  static std::string MediationSdkKey();
};

}  // namespace services
