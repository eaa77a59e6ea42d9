#pragma once
// Tweens of UI properties, aimed at the component (Tweens::Kill(component) stops them; they end
// silently when it is destroyed). Game time and the default ease unless the handle says otherwise.
// Named like the transform tweens: Tweens::<Property>.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

namespace Tweens {

// Alpha of a canvas group, or of an image's or text's colour (the other channels are kept).
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
// The whole colour of an image or text.
Tween Color(Graphic& graphic, engine::Color color, float duration);
// An image's fill amount (clamped to 0..1 as it is written).
Tween FillAmount(Image& image, float amount, float duration);

}  // namespace Tweens
}  // namespace engine
