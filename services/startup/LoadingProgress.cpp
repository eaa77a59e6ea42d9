#include "services/startup/LoadingProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/BaseAdsManager.h"
#include "services/ads/MAXAdsManager.h"
#include "services/ads/TavuAdsBase.h"
#include "services/startup/SceneLoading.h"

namespace services {

namespace {

// The share of the bar after `elapsed` of `total` seconds; no protection time means a full bar.
float Share(float elapsed, float total) {
  // The negated test also catches a NaN total. Otherwise 2 of 5 seconds gives 0.4, and 7 of 5 is
  // clamped to exactly 1.
  if (!(total > 0)) return 1;
  float p = elapsed / total;
  return std::isnan(p) ? 0 : std::clamp(p, 0.0f, 1.0f);
}

}  // namespace

namespace {
constexpr const char* kConsentKey = "Consent";
}  // namespace

bool LoadingProgress::AsksForConsent() {
  return Tavu::TavuAdsBase::Setting()->preinstalled && engine::Prefs::GetInt(kConsentKey, 0) == 0;
}

void LoadingProgress::Start() {
  if (num) num->text = "0%";
  if (fill) fill->SetFillAmount(0);
  if (Tavu::TavuAdsBase::Setting()->preinstalled) {
    if (splashScreen) splashScreen->SetActive(true);
    StartRoutine(Splash());
  } else {
    StartLoading();
  }
  engine::Log::SetDevelopment(engine::Application::isDevelopmentBuild());
}

// While the dialog waits for an answer, time stays frozen, whatever else (an advertisement's
// close) sets it back.
void LoadingProgress::Update() {
  if (asking_ && engine::Time::timeScale() != 0) engine::Time::SetTimeScale(0);
}

void LoadingProgress::StartLoading() {
  StartRoutine(Progress());
  StartRoutine(LoadGameScene([this] { return isNext; }));
}

engine::Routine LoadingProgress::Splash() {
  timer = 0;
  while (true) {
    co_await engine::EndOfFrame();
    timer += engine::Time::deltaTime();
    if (timer > kSplashTime) break;
  }
  if (splashScreen) splashScreen->SetActive(false);
  StartLoading();
  // No wait separates this from StartLoading, so when consent is missing asking_ is set before
  // Progress resumes, and the bar stays at 0%.
  AskConsent();
}

void LoadingProgress::AskConsent() {
  if (accept) accept->onClick.AddListener(this, &LoadingProgress::Accept);
  if (noThanks) noThanks->onClick.AddListener(this, &LoadingProgress::Nothanks);
  int consent = engine::Prefs::GetInt(kConsentKey, 0);
  engine::Log::Debug("Consent " + std::to_string(consent));
  if (consent == 0) {
    if (privacy) privacy->SetActive(true);
    asking_ = true;
    engine::Time::SetTimeScale(0);
  } else {
    SwitchGameStartOn();
    SwitchAfterConsentOn();
  }
}

void LoadingProgress::SwitchGameStartOn() {
  for (auto& object : gameStart)
    if (object) object->SetActive(true);
}

void LoadingProgress::SwitchAfterConsentOn() {
  for (auto& object : afterConsent)
    if (object) object->SetActive(true);
}

void LoadingProgress::Accept() {
  if (!asking_) return;
  engine::Prefs::SetInt(kConsentKey, 1);
  engine::Prefs::Save();
  MAXAdsManager::PassConsent();  // an SDK started already hears the answer now
  SwitchAfterConsentOn();        // they read the answer as they start
  SwitchGameStartOn();
  asking_ = false;
  engine::Time::SetTimeScale(1);
  if (privacy) privacy->SetActive(false);
}

// Stores nothing, so Consent stays 0 and the next start asks again.
void LoadingProgress::Nothanks() {
  if (!asking_) return;
  SwitchGameStartOn();
  asking_ = false;
  engine::Time::SetTimeScale(1);
  engine::Application::Quit();
  if (privacy) privacy->SetActive(false);
}

engine::Routine LoadingProgress::Progress() {
  timer = 0;
  while (true) {
    co_await engine::EndOfFrame();
    if (!asking_) timer += engine::Time::deltaTime();  // stands still until the player answers
    loadNeedTime = Tavu::TavuAdsBase::Setting()->appOpenAdsProtectionCd;
    float p = Share(timer, loadNeedTime);
    if (fill) fill->SetFillAmount(p);
    if (num) num->text = "Loading " + std::to_string(static_cast<int>(p * 100)) + "%";
    // Until the player has answered, the dialog holds the start, however short the bar.
    if (p == 1 && !asking_) break;
  }
  isNext = true;
  if (Tavu::TavuAdsBase::Setting()->needAppOpenAdsProtection && BaseAdsManager::INSTANCE)
    BaseAdsManager::INSTANCE->NotShowOpenAd();
}

}  // namespace services
