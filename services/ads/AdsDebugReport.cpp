/*
 * Forwards advertising events to the registered debug panel, looked up again on each call, and
 * drops them when there is none.
 */
#include "services/ads/AdsDebugReport.h"

namespace services {

// The reference holds the Component side, so a cross-cast is needed to reach Panel; a null pointer
// casts to null.
AdsDebugReport::Panel* AdsDebugReport::Current() { return dynamic_cast<Panel*>(panel_.Get()); }

void AdsDebugReport::setInterTime() {
  if (Panel* panel = Current()) panel->setInterTime();
}

void AdsDebugReport::SetBannerTime() {
  if (Panel* panel = Current()) panel->SetBannerTime();
}

void AdsDebugReport::UpdateForceTimeInterval(float seconds) {
  if (Panel* panel = Current()) panel->UpdateForceTimeInterval(seconds);
}

}  // namespace services
