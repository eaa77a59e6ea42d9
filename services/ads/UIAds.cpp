/*
 * Runs the banner's timed hide and keeps the facade pointing at this widget. A click hides banner
 * and button, and a routine waits before it shows both again.
 */
#include "services/ads/UIAds.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "services/ads/BaseAdsManager.h"

namespace services {

void UIAds::OpenBtn(bool active) {
  if (engine::Button* button = bannerHideBtn.Get()) button->gameObject().SetActive(active);
}

void UIAds::Start() {
  OpenBtn(false);
  Register();
  if (engine::Button* button = bannerHideBtn.Get())
    button->onClick.AddListener(this, &UIAds::OnClickBannerHide);
}

// The widget may start before a provider holds the facade: it registers with whichever does.
void UIAds::Update() { Register(); }

// Called every frame, so a provider that replaces another gets the widget too; the comparison
// limits the write to a change.
void UIAds::Register() {
  BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get();
  if (ads && ads->uiAds.Get() != this) ads->uiAds = this;
}

void UIAds::OnClickBannerHide() {
  if (BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get()) ads->HideBanner(true);
  OpenBtn(false);
  StartRoutine(BringBannerBack());
}

engine::Routine UIAds::BringBannerBack() {
  co_await engine::WaitForSeconds(BaseAdsManager::BANNER_ADS);
  // Looked up anew after the wait, as the provider may have been swapped or removed meanwhile.
  if (BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get()) ads->ShowBanner(true);
  OpenBtn(true);
}

}  // namespace services
