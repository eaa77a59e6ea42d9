/*
 * Raises isNext, from the delayed DestroyAd or an outside LoadNext, to let the scene routine begun
 * in Start activate the loaded scene.
 */
#include "services/startup/GameInit.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "platform/analytics/Analytics.h"
#include "services/ads/TavuAdsBase.h"
#include "services/startup/SceneLoading.h"

namespace services {

void GameInit::Awake() {
  platform::analytics::Analytics::Initialize();
  engine::Time::SetTargetFrameRate(60);
}

void GameInit::Start() {
  ForceEnterGameCd = Tavu::TavuAdsBase::Setting()->appOpenAdsProtectionCd;
  // Without a stored 1 no timer runs, so the scene waits for an outside call.
  if (engine::Prefs::GetInt("AcceptPrivacyPolicy", 0) == 1) Invoke(&GameInit::DestroyAd, ForceEnterGameCd);
  StartRoutine(LoadGameScene([this] { return isNext; }));
  engine::Log::SetDevelopment(engine::Application::isDevelopmentBuild());
}

void GameInit::DestroyAd() { isNext = true; }

void GameInit::LoadNext() { isNext = true; }

}  // namespace services
