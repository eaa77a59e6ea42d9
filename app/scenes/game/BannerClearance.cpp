/*
 * Reduces the banners' rectangles to one free band of the screen's height and fits the object's
 * anchors into it. The anchors recorded in Awake are the base for each fit, so repeated changes
 * don't add up. Enabling applies the band at once; after that, each frame applies it only if it
 * changed.
 */
#include "app/scenes/game/BannerClearance.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/input/Screen.h"
#include "platform/mediation/MediationSdk.h"

namespace app {

FreeBand FreeBandBeside(const std::vector<engine::Rect>& banners) {
  const float height = static_cast<float>(engine::Screen::kDesignHeight);
  FreeBand band{0, height};
  for (const engine::Rect& b : banners) {
    // The banner's middle decides its side: y 0 and height 150 give 75, under 960, so the bottom
    // rises to 150. Several banners on one side leave the tightest limit.
    if (b.y + b.height / 2 < height / 2)
      band.bottom = std::max(band.bottom, b.y + b.height);
    else
      band.top = std::min(band.top, b.y);
  }
  return band;
}

FreeBand CurrentFreeBand() { return FreeBandBeside(platform::mediation::MediationSdk::BannerAreas()); }

void BannerClearance::Awake() {
  if (engine::RectTransform* rt = gameObject().rectTransform()) {
    anchorMin_ = rt->anchorMin();
    anchorMax_ = rt->anchorMax();
  }
}

void BannerClearance::OnEnable() { Apply(Followed(CurrentFreeBand())); }

void BannerClearance::LateUpdate() {
  const FreeBand band = Followed(CurrentFreeBand());
  if (band != applied_) Apply(band);
}

FreeBand BannerClearance::Followed(FreeBand band) const {
  const FreeBand whole;
  return {clearBottom ? band.bottom : whole.bottom, clearTop ? band.top : whole.top};
}

void BannerClearance::Apply(FreeBand band) {
  engine::RectTransform* rt = gameObject().rectTransform();
  if (!rt) return;
  applied_ = band;
  const float height = static_cast<float>(engine::Screen::kDesignHeight);
  // For a band from 192 to 1920, from is 0.1 and share 0.9: an anchor at 0.5 moves to 0.55, one at
  // 1 stays.
  const float from = band.bottom / height, share = (band.top - band.bottom) / height;
  rt->SetAnchors({anchorMin_.x, from + anchorMin_.y * share}, {anchorMax_.x, from + anchorMax_.y * share});
}

}  // namespace app
