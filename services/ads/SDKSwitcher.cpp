/*
 * Turns the analytics SDK's A/B ids into one live advertisement provider on the switcher's own
 * object. The first switcher to wake registers itself and starts a routine that listens for
 * configuration updates. Each update re-reads both ids, maps them to a choice and passes it to
 * Use, which clears the old provider before adding another.
 */
#include "services/ads/SDKSwitcher.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/BaseAdsManager.h"
#include "services/ads/GlobalProperties.h"
#include "services/ads/MAXAdsManager.h"

namespace services {
namespace {

using platform::analytics::Analytics;

// Takes null, so callers can pass a lookup result unchecked. The provider is disabled before it is
// destroyed on the spot.
void RemoveNow(BaseAdsManager* provider) {
  if (!provider) return;
  provider->SetEnabled(false);
  engine::Object::DestroyImmediate(provider);
}

}  // namespace

void SDKSwitcher::Awake() {
  if (SDKSwitcher* other = instance_.Get(); other && other != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  StartRoutine(StartUp());
}

void SDKSwitcher::OnDestroy() {
  remoteListener_.Disconnect();
  // A duplicate turned away in Awake also ends here, and must not clear the registered switcher.
  if (instance_.Get() == this) instance_.Reset();
}

engine::Routine SDKSwitcher::StartUp() {
  engine::Object::DontDestroyOnLoad(gameObject());
  Analytics::Initialize();
  engine::Ref<SDKSwitcher> self = this;
  remoteListener_ = Analytics::AddRemoteConfigsListener([self] {
    if (SDKSwitcher* switcher = self.Get()) switcher->OnRemoteConfigsUpdated();
  });
  // An update raised before this switcher existed would otherwise go unseen until the next one.
  if (Analytics::IsRemoteConfigsReady()) OnRemoteConfigsUpdated();
  // The second reading only refreshes the stored ids and the log; it does not choose a provider.
  co_await engine::WaitForSeconds(1);
  _abTestingId = Analytics::GetABTestingId();
  engine::Log::Info("abTestingId " + _abTestingId);
  _abTestingVariantId = Analytics::GetABTestingVariantId();
  engine::Log::Info("abTestingVariantId " + _abTestingVariantId);
}

void SDKSwitcher::OnRemoteConfigsUpdated() {
  _abTestingId = Analytics::GetABTestingId();
  engine::Log::Info(" Remote abTestingId " + _abTestingId);
  _abTestingVariantId = Analytics::GetABTestingVariantId();
  engine::Log::Info("Remote abTestingVariantId " + _abTestingVariantId);
  // The variant counts only inside the target test: with another test id, even a variant equal to
  // drav gives Mediation.
  if (_abTestingId != GlobalProperties::targetId) {
    engine::Log::Info("Remote Dont Have TargetId");
    if (engine::Object* shown = icon.Get()) shown->SetActive(false);
    Analytics::SetCustomDimension01("MAX");
    engine::Log::Info("test MAX");
    Use(Choice::Mediation);
    return;
  }
  if (_abTestingVariantId == GlobalProperties::drav) {
    Use(Choice::Bridge);
    engine::Log::Info("test Drav");
  } else if (_abTestingVariantId == GlobalProperties::max) {
    Use(Choice::Mediation);
    engine::Log::Info("test MAX");
  } else {
    Use(Choice::None);
  }
}

BaseAdsManager* SDKSwitcher::Provider() const {
  for (BaseAdsManager* ads : gameObject().GetComponents<BaseAdsManager>())
    if (!ads->IsStandIn() && !ads->gameObject().destroyed()) return ads;
  return nullptr;
}

void SDKSwitcher::CheckAdsManagerAndCleanAll() {
  RemoveNow(GetComponent<MAXAdsManager>());
  RemoveNow(Provider());  // the bridge provider, if one is here
}

void SDKSwitcher::Use(Choice choice) {
  // Before the first update choice_ is empty and equals no choice, so even None runs the clean-up
  // once.
  if (choice_ == choice && (choice == Choice::None || Provider())) return;  // the live provider stays
  CheckAdsManagerAndCleanAll();
  // Recorded before the provider is added: if adding fails, Provider() stays null and the next
  // update with the same choice tries again.
  choice_ = choice;
  if (choice == Choice::None) return;
  // A provider elsewhere would make the new one remove its own object: this switcher with it.
  if (BaseAdsManager* current = BaseAdsManager::INSTANCE.Get(); current && !current->IsStandIn()) {
    engine::Log::Errorf("SDKSwitcher: another advertisement provider ({}) is in place; none is added.",
                        current->gameObject().name());
    return;
  }
  if (choice == Choice::Mediation) {
    gameObject().AddComponent<MAXAdsManager>().SetEnabled(true);
  } else if (AddBridgeProvider) {
    // The builder may return null, which leaves the object without a provider.
    if (BaseAdsManager* bridge = AddBridgeProvider(gameObject())) bridge->SetEnabled(true);
  } else {
    engine::Log::Error("SDKSwitcher: the bridge provider is not part of this build; no provider is added.");
  }
}

}  // namespace services
