#include "services/ads/UIAds.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace services {

void UIAds::OpenBtn(bool active) {
  if (engine::Button* button = bannerHideBtn.Get()) button->gameObject().SetActive(active);
}

}  // namespace services
