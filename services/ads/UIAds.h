#pragma once
// UIAds: the ad widget that holds the banner-hide button and the forced-interstitial countdown
// display the mediation provider animates. The provider uses only the two members below; the
// widget's own behaviour (the button's timed hide, registering in the facade) lives with the
// other ad widgets.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

namespace services {

class UIAds : public engine::Component {
 public:
  // The countdown holder: its first child is the display (child 0 carries the fill image, child
  // 1's child 1 the seconds text).
  engine::Ref<engine::Object> countDown;
  engine::Ref<engine::Button> bannerHideBtn;

  // Shows or hides the banner-hide button's object.
  void OpenBtn(bool active);
  // Hides the banner and the button for BANNER_ADS s of game time, then brings both back.
  void OnClickBannerHide();

 protected:
  void Start() override;
  void Update() override;  // registers in the facade once a provider holds it

 private:
  engine::Routine BringBannerBack();
  void Register();
};

}  // namespace services
