#pragma once
// Keeps a UI object clear of the banner. The object's anchors are given for the whole screen; while
// a banner shows at the bottom or the top, they are mapped into the band of the screen's height that
// the banner leaves free, so a page's root shrinks to that band (its content moves with it) and a
// counter anchored at the top edge moves down under a top banner.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace app {

// The part of the design screen's height (design pixels, from the bottom) that no banner covers.
struct FreeBand {
  float bottom = 0;
  float top = 1920;
  friend bool operator==(const FreeBand&, const FreeBand&) = default;
};
FreeBand FreeBandBeside(const std::vector<engine::Rect>& banners);
FreeBand CurrentFreeBand();  // beside the banners that show now

class BannerClearance : public engine::Component {
 public:
  // Which edges follow a banner. An object laid out beside the play screen's world (the play
  // panel's bars beside the wheel) keeps its bottom, which is clear of a bottom banner already.
  bool clearBottom = true;
  bool clearTop = true;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  FreeBand Followed(FreeBand band) const;  // the band without the edges this object keeps
  void Apply(FreeBand band);
  engine::Vector2 anchorMin_, anchorMax_;  // as built, for the whole screen
  FreeBand applied_;
};

}  // namespace app
