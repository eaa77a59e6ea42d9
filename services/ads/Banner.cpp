/*
 * Keeps the banner's backdrop across scene loads and sizes it from the screen width when it
 * starts.
 */
#include "services/ads/Banner.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

namespace services {

engine::Vector2 Banner::SizeFor(int screenWidth) {
  const float width = static_cast<float>(screenWidth);
  // A 1080-pixel screen gives 1720 by 193: 1080 / 6.4 is 168.75, floored to 168, plus 25.
  return {width + 640.0f, std::floor(width / 6.4f) + 25.0f};
}

void Banner::Start() {
  // Kept across loads with the object it hangs from (its canvas).
  engine::Transform* top = &transform();
  while (top->parent()) top = top->parent();
  engine::Object::DontDestroyOnLoad(top->gameObject());
  adjustBannerSize();
}

void Banner::adjustBannerSize() {
  banner = gameObject().rectTransform();
  // The size is not followed afterwards; a changed screen width needs another adjustBannerSize
  // call.
  if (banner) banner->SetSizeDelta(SizeFor(engine::Screen::width()));
}

}  // namespace services
