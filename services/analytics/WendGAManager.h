#pragma once
// Starts the publisher's Java SDK when it is created and sends it a game-start message, and a
// game-quit message with the time spent online when the application quits. One instance, kept
// across scene loads once its start succeeded; a second copy destroys its own object. Main thread
// only. The application id, key and secret are settings (WendSettings); the key and the secret
// never reach the log.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/analytics/WendSettings.h"

namespace services {

class WendGAManager : public engine::Component {
 public:
  static constexpr const char* kSdkClass = "com.pellimore.wendinit.WendSDKInit";

  // The registered instance; null before one is created and once it is destroyed.
  static inline engine::Ref<WendGAManager> Instance;

  WendGAManager() = default;  // the settings are loaded when it registers
  explicit WendGAManager(WendSettings settings) : settings_(std::move(settings)) {}

  // Starts the SDK once. Raises what a failing Java call raises (or std::runtime_error without
  // settings); the creation step catches it, logs it without the credentials and leaves the
  // object unkept.
  void InitSDK();
  void GameStart();
  void GameQuit();
  // "phone", "tablet" (a handheld whose model starts with "iPad") or "pc".
  std::string GetDeviceCate() const;

  bool isInit() const { return _isInit; }
  std::int32_t startTime() const { return _startTime; }
  const std::string& packName() const { return packName_; }

  // Whole seconds since 1970 in UTC, toward zero, narrowed to 32 bits.
  static std::int32_t UnixTime();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  // The text with the key and the secret masked, for log lines built from failures.
  std::string Scrubbed(std::string text) const;

  std::optional<WendSettings> settings_;
  std::string packName_;
  bool _isInit = false;
  std::int32_t _startTime = 0;
};

}  // namespace services
