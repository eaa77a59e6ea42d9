#pragma once
// DebugManager: the developers' advertisement panel. It shows the interstitial, banner, forced
// and idle timers, the cool-downs from the remote configuration, the last three banner intervals
// and the provider in charge, and offers a test rewarded advertisement and the forced
// interstitial. The mediation provider reports to it through AdsDebugReport. One live panel, kept
// across scene loads. Its open button shows only in development runs (hidden otherwise, whatever
// the scene says). Every text is optional: a missing one is skipped.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/ads/AdsDebugReport.h"

namespace engine {
class Text;
}

namespace services {

class DebugManager : public engine::Component, public AdsDebugReport::Panel {
 public:
  static inline engine::Ref<DebugManager> instance;

  // The read-outs under the component's first child's third child, found by name at start.
  static constexpr const char* kReadoutNames[] = {"AfkTime",   "AfkCd",   "ForceTime",  "ForceCd",
                                                  "InterTime", "InterCd", "BannerTime", "BannerHist"};
  static constexpr int kBannerHistory = 3;
  static constexpr float kRewardFlashSeconds = 2;

  engine::Ref<engine::Object> debugPanel;
  engine::Ref<engine::Object> fps;
  engine::Ref<engine::Object> button;
  int afkCd = 0, forceCd = 0, interCd = 0;
  engine::Ref<engine::Text> afkTimeText, forceTimeText, interTimeText, bannerTimeText, bannerHistText,
      afkCdText, forceCdText, interCdText;
  engine::Ref<engine::Text> AdsProvider;
  engine::Ref<engine::Text> reward;
  float interTime = 0, afkTime = 0, bannertime = 0, forceTime = 0;
  std::deque<float> timeQueue;
  bool trigger = false;

  // Buttons.
  void OnClickDebugPanel();
  void OnClickFps();
  void ShowReward();
  void Test();
  void AddGold() {}
  void SkipLevel() {}

  // Reports (AdsDebugReport::Panel) and the operations without a caller.
  void setInterTime() override;
  void UpdateForceTimeInterval(float time) override;
  void SetBannerTime() override;
  void UpdateAFKTimeInterval(float timeafk);
  void ResetForceTime();

  void UpdateTimeInfo();
  // The provider holding the facade, named by its type: "MAX" for the mediation provider, the
  // SDK name another provider reports; the label stays as it is while none holds it.
  void ADProvider();
  void UpdateInterTimeInterval();
  void UpdateBannerTimeInterval();
  void UpdateBannerTime();

  // "12.3": the one-decimal form every time on the panel uses.
  static std::string Seconds(float seconds);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine RewardBackToWhite();
  static void Show(engine::Text* text, const std::string& value);
};

}  // namespace services
