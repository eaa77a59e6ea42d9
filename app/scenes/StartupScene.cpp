#include "app/scenes/StartupScene.h"

#include <memory>
#include <vector>

#include "app/scenes/GameScene.h"
#include "app/scenes/game/Services.h"
#include "app/scenes/startup/LoadingScreen.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/tools/UpdateFrame.h"
#include "services/ads/TavuAdsBase.h"
#include "services/startup/GameInit.h"
#include "services/startup/LoadingProgress.h"
#include "services/startup/PrivacyPolicyManager.h"

namespace app {

void BuildStartupScene(engine::Scene& /*scene*/) {
  engine::BuildScope scope;  // every reference is wired before the first Awake
  engine::Object::Create("Main Camera").AddComponent<engine::Camera>();
  engine::Object::Create("EventSystem").AddComponent<engine::EventSystem>();
  const std::vector<engine::Object*> adIdUsers = BuildServices();
  // Caps the frame rate; kept across the load into the game scene.
  engine::Object::Create("UpdateFrame").AddComponent<game::UpdateFrame>();
  engine::Object::Create("PrivacyPolicyManager").AddComponent<services::PrivacyPolicyManager>();
  services::LoadingProgress& loader = BuildLoadingScreen();
  // The plain loader joins the loading screen's load; its own go-ahead comes only from an outside
  // call or an accepted policy ("AcceptPrivacyPolicy"), so the loading screen leads.
  engine::Object::Create("GameInit").AddComponent<services::GameInit>();
  // Nothing that uses the advertising id starts before the player has said yes to it.
  if (services::LoadingProgress::AsksForConsent())
    for (engine::Object* service : adIdUsers) {
      service->SetActive(false);
      loader.afterConsent.push_back(service);
    }
}

void SkipStartupWait() {
  // Works on a copy, so the shared setting object stays untouched and all its other values carry
  // over; Setting() must not be null here.
  auto setting = std::make_shared<services::Tavu::AdsInfoSetting>(*services::Tavu::TavuAdsBase::Setting());
  setting->appOpenAdsProtectionCd = 0;
  services::Tavu::TavuAdsBase::SetSetting(setting);
}

bool ScriptMayPlay() {
  if (engine::SceneManager::GetActiveScene().buildIndex() == kGameSceneIndex) return true;
  auto* loader = engine::Object::FindObjectOfType<services::LoadingProgress>();
  return loader && loader->asking();
}

void RegisterStartupScenes() {
  engine::SceneManager::Register(kStartupSceneIndex, kStartupSceneName, &BuildStartupScene);
  RegisterScenes();
}

}  // namespace app
