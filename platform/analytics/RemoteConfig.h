#pragma once
// The remote configuration the analytics stand-in serves: values by key and the device's A/B
// test. Read from <data dir>/remote-config.json, else the packaged "Tavu/remote-config":
//   {"configs": {"INTER_START": "7"}, "abTestingId": "", "abTestingVariantId": ""}
// Values are texts; a number or a bool in the file is taken as its JSON text.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::analytics {

struct RemoteConfig {
  std::map<std::string, std::string, std::less<>> configs;
  std::string abTestingId;
  std::string abTestingVariantId;

  static constexpr std::string_view kFileName = "remote-config.json";
  static constexpr std::string_view kPackagedResource = "Tavu/remote-config";

  // Throws std::runtime_error naming what is wrong.
  static RemoteConfig Parse(std::string_view json);
  // The data directory's file when it exists and reads well, else the packaged default, else an
  // empty configuration. A bad file is logged (one error line) and skipped.
  static RemoteConfig Load();
};

}  // namespace platform::analytics
