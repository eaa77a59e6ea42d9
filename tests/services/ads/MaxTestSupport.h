#pragma once
// The mediation provider over a scripted mediation SDK: settings written per test, the SDK
// initialising at once, loads taking one second of real time, and a helper that steps until the
// provider has set its units up.
#include <string>

#include "platform/analytics/EventCapture.h"
#include "platform/mediation/MediationSdk.h"
#include "services/ads/MAXAdsManager.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace services::test {

using platform::mediation::AdFormat;
using platform::mediation::ErrorCode;
using platform::mediation::MediationConfig;
using platform::mediation::MediationSdk;

constexpr const char* kUnits =
    R"("bannerId": "b-1", "interstitialId": "i-1", "rewardId": "r-1", "appOpenId": "o-1")";

class MaxTest : public AdsTest {
 protected:
  MaxTest() {
    base.initSeconds = 0;
    base.loadSeconds = 1;
    base.showSeconds = 5;
    MediationSdk::Reset();
    MediationSdk::SetConfig(base);
    Settings("");
  }
  // A fresh start for the next case of a table: services, SDK and its configuration.
  void Restart() {
    ResetServices();
    MediationSdk::Reset();
    MediationSdk::SetConfig(base);
  }
  ~MaxTest() override {
    MediationSdk::Reset();
    engine::Time::SetTimeScale(1);
  }

  // The settings asset: the unit ids and these fields.
  void Settings(const std::string& fields) {
    WriteResource("Tavu/AdsSetting.json",
                  "{" + std::string(kUnits) + (fields.empty() ? "" : ", ") + fields + "}");
    Tavu::TavuAdsBase::SetSetting(nullptr);
  }
  void Config(const MediationConfig& config) { MediationSdk::SetConfig(config); }
  // No fill for a format, from now on and after every Restart.
  void NoFill(AdFormat format) {
    base.fill[static_cast<std::size_t>(format)] = 0;
    auto config = MediationSdk::Config();
    config.fill[static_cast<std::size_t>(format)] = 0;
    MediationSdk::SetConfig(config);
  }

  MAXAdsManager& AddProvider() { return engine::Object::Create("SDKSwitcher").AddComponent<MAXAdsManager>(); }
  // Adds the provider and steps until every unit has loaded (about a second).
  MAXAdsManager& Ready() {
    MAXAdsManager& ads = AddProvider();
    Frames(70);
    return ads;
  }
  int CallsOf(const std::string& name) const {
    int n = 0;
    for (const auto& call : MediationSdk::Calls()) n += call.name == name;
    return n;
  }
  // Steps until the full-screen advertisement closes (countdown, then the close button).
  void WatchToTheEnd() {
    MediationSdk::FinishCountdown();
    Frames(2);
    MediationSdk::Close();
    Frames(2);
  }

  MediationConfig base;
  platform::analytics::EventCapture analytics;
};

}  // namespace services::test
