#pragma once
// AdsTest: the developers' buttons for the publisher's ads bridge: its own debug screen, an
// interstitial through the facade, and the bridge provider's template banner and app-open ad.
// While another provider holds the facade the two bridge buttons do nothing. A Java failure is
// logged, never raised into the game.
#include <string>

#include "engine/core/Component.h"

namespace services {

class AdsTest : public engine::Component {
 public:
  AdsTest();

  // The engine's Java player class, whose static field holds the current activity.
  std::string playerClassName;

  void ShoMediation();
  void ShowInterstitial();
  void ShowBanner();
  void ShowOpenApp();

  // "SDKSwitcher (DravSeasAds)": the facade's object and SDK name, "null" without one.
  static std::string FacadeText();
};

}  // namespace services
