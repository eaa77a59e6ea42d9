/*
 * Puts test actions on top of the ads code, reached by three routes. The interstitial goes through
 * the facade reference, the banner and app-open ad through the bridge provider's reference, and
 * the debug screen straight to the Java manager class, so that last one needs neither object to
 * exist.
 */
#include "services/overseas/AdsTest.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/publisher/OverseasAdsBridge.h"
#include "services/ads/BaseAdsManager.h"
#include "services/overseas/OverseasAdsManager.h"

namespace services {

using engine::Log;

AdsTest::AdsTest() : playerClassName(platform::java::android::GamePlayer::kClassName) {}

std::string AdsTest::FacadeText() {
  BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get();
  if (!ads) return "null";
  return fmt::format("{} ({})", ads->gameObject().name(), ads->GaSdkName());
}

void AdsTest::ShoMediation() {
  try {
    platform::java::JavaObject activity;
    // The inner try covers only the activity lookup: if it fails, the activity stays empty and the
    // debug screen is still requested. A failure of that request goes to the outer catch.
    try {
      activity =
          platform::java::JavaClass(playerClassName)
              .GetStatic<platform::java::JavaObject>(platform::java::android::GamePlayer::kCurrentActivity);
    } catch (const platform::java::JavaException& e) {
      Log::Errorf("AdsTest: the current activity cannot be read: {}", e.what());
    }
    if (!activity) Log::Error("AdsTest: no activity obtained; opening the debug screen without one");
    platform::java::JavaClass(platform::publisher::OverseasAdsBridge::kManagerClass)
        .CallStatic("OpenDebugPlane", activity);
  } catch (const platform::java::JavaException& e) {
    Log::Errorf("AdsTest OpenDebugPlane: {}", e.what());
  }
}

void AdsTest::ShowInterstitial() {
  // FacadeText copes with a missing facade, so the press is logged even when the next line has
  // nothing to call.
  Log::Info("InterstitialAdActivity  ShowInterstitial  " + FacadeText());
  if (BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get()) ads->ShowNormalInterstitial();
}

void AdsTest::ShowBanner() {
  Log::Info("AppOpenAdActivity  ShowBanner");
  if (OverseasAdsManager* bridge = OverseasAdsManager::instance.Get()) bridge->ShowBridgeBanner();
}

void AdsTest::ShowOpenApp() {
  Log::Info("AppOpenAdActivity  Show Open App");
  Log::Info("AppOpenAdActivity  " + FacadeText());
  if (OverseasAdsManager* bridge = OverseasAdsManager::instance.Get()) bridge->ShowOpenApp();
}

}  // namespace services
