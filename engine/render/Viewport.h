#pragma once
// The design screen (1080x1920, origin lower-left, y up) fitted into an output of w x h pixels
// (origin upper-left, y down), centred with bars on the spare sides.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

inline constexpr float kDesignWidth = 1080.0f;
inline constexpr float kDesignHeight = 1920.0f;

struct Viewport {
  int outputWidth = static_cast<int>(kDesignWidth);
  int outputHeight = static_cast<int>(kDesignHeight);
  float scale = 1;                 // output pixels per design pixel
  float offsetX = 0, offsetY = 0;  // output position of the design screen's upper-left corner

  static Viewport For(int width, int height) {
    Viewport v;
    v.outputWidth = std::max(width, 1);
    v.outputHeight = std::max(height, 1);
    v.scale = std::min(v.outputWidth / kDesignWidth, v.outputHeight / kDesignHeight);
    v.offsetX = (v.outputWidth - kDesignWidth * v.scale) * 0.5f;
    v.offsetY = (v.outputHeight - kDesignHeight * v.scale) * 0.5f;
    return v;
  }
  Vector2 DesignToOutput(Vector2 p) const {
    return {offsetX + p.x * scale, offsetY + (kDesignHeight - p.y) * scale};
  }
  Vector2 OutputToDesign(Vector2 p) const {
    return {(p.x - offsetX) / scale, kDesignHeight - (p.y - offsetY) / scale};
  }
};

}  // namespace engine
