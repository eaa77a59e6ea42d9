#pragma once
// What the mediation stand-in draws: the full-screen advertisement card and the banner strip.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"
#include "platform/mediation/MediationTypes.h"

namespace platform::mediation {

struct FullscreenView {
  AdFormat format = AdFormat::Interstitial;
  float secondsLeft = 0;  // the countdown; 0: the close button shows
};

struct BannerView {
  BannerPosition position = BannerPosition::BottomCenter;
  engine::Color background{0, 0, 0, 1};
  float width = 0;  // 0: the screen's width
};

void DrawFullscreen(engine::RenderContext& ctx, const FullscreenView& view);

// The full-screen card's pointer, read through the pointer hold: a press and release on the close
// button (once it shows) closes, on the card clicks. Step it once a frame while the card shows.
class FullscreenPointer {
 public:
  enum class Tap { None, Close, Card };
  Tap Step(bool closeShown);

 private:
  bool pressedClose_ = false, pressedCard_ = false;
};
// The strip a banner takes, in design pixels (origin lower left).
engine::Rect BannerStrip(const BannerView& view);
void DrawBanner(engine::RenderContext& ctx, const BannerView& view);

}  // namespace platform::mediation
