#pragma once
// CanvasScaler: the canvas's reference resolution and how it follows the screen. The window is
// letterboxed to the design resolution, so the scale is always 1 in design pixels; the component
// keeps the settings scenes give it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 width .. 1 height
  float referencePixelsPerUnit = 100;

  float scaleFactor() const { return 1; }
};

}  // namespace engine
