/*
 * Drives a developers' panel of advertisement timers and test buttons. Reports arrive through
 * AdsDebugReport, which Awake points at the one live panel and OnDestroy detaches again. Update
 * advances the interstitial and banner clocks by the frame time, while the forced and idle values
 * are set from outside. A banner report only stores the interval and raises trigger; the next
 * Update redraws the history from it. Start must find the text objects before the read-outs it
 * looks up by name can show anything.
 */
#include "services/ads/DebugManager.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "services/ads/BaseAdsManager.h"
#include "services/ads/MAXAdsManager.h"

namespace services {
namespace {

const engine::Color kRewardYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
const engine::Color kWhite{1, 1, 1, 1};

// A descendant of `root` by name (depth first), or null.
engine::Transform* FindNamed(engine::Transform& root, std::string_view name) {
  // A child is compared before its own subtree, and that subtree before the next sibling, so the
  // first match in this order wins when names repeat. The root itself is not compared.
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform& child = root.GetChild(i);
    if (child.gameObject().name() == name) return &child;
    if (engine::Transform* found = FindNamed(child, name)) return found;
  }
  return nullptr;
}

// Converting an infinite, NaN or out-of-range float to int is undefined in C++; the first two
// become 0 here. The fraction is cut off, so 45.9 gives 45.
int Whole(float seconds) { return std::isfinite(seconds) ? static_cast<int>(seconds) : 0; }

}  // namespace

std::string DebugManager::Seconds(float seconds) { return fmt::format("{:.1f}", seconds); }

void DebugManager::Show(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void DebugManager::Awake() {
  // A second panel, such as one brought by a reloaded scene, destroys itself and returns before it
  // can take over the instance or the reports.
  if (DebugManager* live = instance.Get(); live && live != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  AdsDebugReport::SetPanel(this);
}

void DebugManager::OnDestroy() {
  // A duplicate rejected by Awake also ends here; without this test it would detach the live
  // panel.
  if (instance.Get() != this) return;
  instance = nullptr;
  AdsDebugReport::SetPanel<DebugManager>(nullptr);
}

void DebugManager::Start() {
  // A debug control never shows in a player's run.
  if (engine::Object* open = button.Get()) {
    if (engine::Application::isDevelopmentBuild())
      open->SetActive(true);
    else
      open->SetActive(false);
  }
  timeQueue.clear();
  engine::Transform& self = transform();
  // GetChild(0) and GetChild(2) need these children to exist. In a different layout the text
  // fields keep what they already held.
  if (self.childCount() < 1 || self.GetChild(0).childCount() < 3) return;
  engine::Transform& readouts = self.GetChild(0).GetChild(2);
  // Paired by index with kReadoutNames, so both lists must keep the same order and length.
  engine::Ref<engine::Text>* fields[] = {&afkTimeText,   &afkCdText,   &forceTimeText,  &forceCdText,
                                         &interTimeText, &interCdText, &bannerTimeText, &bannerHistText};
  for (std::size_t i = 0; i < std::size(kReadoutNames); ++i)
    if (engine::Transform* found = FindNamed(readouts, kReadoutNames[i]))
      *fields[i] = found->gameObject().GetComponent<engine::Text>();
}

void DebugManager::Update() {
  UpdateInterTimeInterval();
  UpdateBannerTimeInterval();
}

void DebugManager::OnClickDebugPanel() {
  engine::Object* panel = debugPanel.Get();
  if (!panel) return;
  if (panel->activeSelf()) {
    panel->SetActive(false);
    return;
  }
  UpdateTimeInfo();
  ADProvider();
  panel->SetActive(true);
}

void DebugManager::OnClickFps() {
  if (engine::Object* readout = fps.Get()) readout->SetActive(!readout->activeSelf());
}

void DebugManager::ShowReward() {
  BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get();
  if (!ads) return;
  // The reward may arrive after the panel is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<DebugManager> self = this;
  ads->ShowRewardAds(BaseAdsManager::RewardType::Test, [self] {
    DebugManager* panel = self.Get();
    if (!panel) return;
    if (engine::Text* label = panel->reward.Get()) label->color = kRewardYellow;
    // A second reward within the flash time starts the wait afresh; otherwise the earlier routine
    // would turn the label white too soon.
    panel->StopAllRoutines();
    panel->StartRoutine(panel->RewardBackToWhite());
  });
}

engine::Routine DebugManager::RewardBackToWhite() {
  co_await engine::WaitForSeconds(kRewardFlashSeconds);
  if (engine::Text* label = reward.Get()) label->color = kWhite;
}

void DebugManager::Test() {
  if (BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get()) ads->ShowForceInterstitial();
}

void DebugManager::setInterTime() {
  interTime = 0;
  engine::Log::Info("InterTime");
}

void DebugManager::UpdateForceTimeInterval(float time) {
  forceTime = time;
  Show(forceTimeText.Get(), Seconds(forceTime));
}

void DebugManager::SetBannerTime() {
  // The finished interval goes to the back and the oldest drops off the front: 3, 5, 8 followed by
  // 12 leaves 5, 8, 12.
  timeQueue.push_back(bannertime);
  bannertime = 0;
  trigger = true;
  if (static_cast<int>(timeQueue.size()) > kBannerHistory) timeQueue.pop_front();
}

void DebugManager::UpdateAFKTimeInterval(float timeafk) {
  afkTime = timeafk;
  Show(afkTimeText.Get(), Seconds(afkTime));
}

void DebugManager::ResetForceTime() {
  forceTime = 0;
  Show(forceTimeText.Get(), Seconds(forceTime));
}

void DebugManager::UpdateTimeInfo() {
  afkCd = Whole(BaseAdsManager::AFK_ADS);
  forceCd = Whole(BaseAdsManager::FORCE_ADS);
  interCd = Whole(BaseAdsManager::INTER_ADS);
  Show(afkCdText.Get(), std::to_string(afkCd));
  Show(forceCdText.Get(), std::to_string(forceCd));
  Show(interCdText.Get(), std::to_string(interCd));
}

void DebugManager::ADProvider() {
  engine::Text* label = AdsProvider.Get();
  BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get();
  if (!label || !ads || ads->IsStandIn()) return;
  label->text = dynamic_cast<MAXAdsManager*>(ads) ? "MAX" : ads->GaSdkName();
}

void DebugManager::UpdateInterTimeInterval() {
  interTime += engine::Time::deltaTime();
  Show(interTimeText.Get(), Seconds(interTime));
}

void DebugManager::UpdateBannerTimeInterval() {
  if (trigger) {
    trigger = false;
    UpdateBannerTime();
  }
  bannertime += engine::Time::deltaTime();
  Show(bannerTimeText.Get(), Seconds(bannertime));
}

void DebugManager::UpdateBannerTime() {
  std::string history;
  for (float interval : timeQueue) history += Seconds(interval) + "__";
  Show(bannerHistText.Get(), history);
}

}  // namespace services
