#pragma once
// SDKSwitcher: picks the advertisement provider from the device's A/B test, which the analytics
// SDK's remote configuration assigns, and adds it to its own kept object, where it becomes
// BaseAdsManager::INSTANCE.
//
// Every remote-configuration update decides again. The same choice keeps the live provider; a
// different one removes the old provider at once (so the new one never meets it alive, and no
// handler of the old one runs again) and then adds the new one; "no provider" removes it, and
// INSTANCE falls back to the kept stand-in. A configuration that arrived before the switcher
// existed is acted on at its creation. One switcher serves: a later one removes its own object.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace services {

class BaseAdsManager;

class SDKSwitcher : public engine::Component {
 public:
  enum class Choice { None, Mediation, Bridge };

  engine::Ref<engine::Object> icon;  // hidden when the device is outside the target test
  std::string _abTestingId;
  std::string _abTestingVariantId;

  // Removes the providers on this object at once: the mediation one, then the bridge one.
  void CheckAdsManagerAndCleanAll();

  // What the last update chose (none before the first).
  std::optional<Choice> choice() const { return choice_; }
  static SDKSwitcher* Instance() { return instance_.Get(); }

  // The bridge provider's builder: adds it to the object and returns it. Set where the bridge
  // provider is linked in; while unset, the bridge choice adds nothing (one error line).
  static inline std::function<BaseAdsManager*(engine::Object&)> AddBridgeProvider;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  void OnRemoteConfigsUpdated();
  void Use(Choice choice);
  BaseAdsManager* Provider() const;  // the provider on this object, if any

  static inline engine::Ref<SDKSwitcher> instance_;
  engine::Connection remoteListener_;
  std::optional<Choice> choice_;
};

}  // namespace services
