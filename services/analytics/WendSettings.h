#pragma once
// The publisher SDK's credentials: settings, never constants in the code, never logged. The
// build ships them in the settings asset "Wend/WendSetting" (assets/Resources/Wend/WendSetting.json);
// <data dir>/publisher.json, when present, overrides any of its keys:
//   {"appId": 123456, "appKey": "1234", "appSecret": "<32 letters and digits>"}
// A source that cannot be read is skipped with one error line that quotes none of its text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct WendSettings {
  static constexpr const char* kAssetName = "Wend/WendSetting";
  static constexpr const char* kOverrideFile = "publisher.json";

  std::int64_t appId = 0;
  std::string appKey;
  std::string appSecret;

  // The asset, then the data directory's file over it. Nothing (with an error line naming the
  // missing keys) unless all three end up set.
  static std::optional<WendSettings> Load();
  // Reads the keys present in `json` text over `settings`; false (with the reason) when the text
  // is not a JSON object of the right types. `source` names it in the reason.
  static bool ReadOver(std::string_view json, std::string_view source, WendSettings& settings,
                       std::string& error);

  bool Complete() const { return appId > 0 && !appKey.empty() && !appSecret.empty(); }
};

}  // namespace services
