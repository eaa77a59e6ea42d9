#pragma once
// Banner: the backdrop behind the banner, as wide as the screen allows and as tall as a 320 x 50
// banner stretched to the screen's width; kept across scene changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace services {

class Banner : public engine::Component {
 public:
  engine::RectTransform* banner =
      nullptr;  // its own object's rectangle (lives as long as this), taken at start

  void adjustBannerSize();
  // The backdrop's size for a screen width in pixels: (width + 640, floor(width / 6.4) + 25).
  static engine::Vector2 SizeFor(int screenWidth);

 protected:
  void Start() override;
};

}  // namespace services
