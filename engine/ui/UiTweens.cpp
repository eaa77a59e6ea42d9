/*
 * Builds each tween from a getter and a setter on the component, which is also passed as the
 * tween's target. The lambdas hold a plain pointer, so they rely on the tween ending with its
 * target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::Tweens {

Tween Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return Property(
      group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return Alpha(
      graphic, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, alpha, duration);
}

// The type is written engine::Color because inside this namespace plain Color names this function.
Tween Color(Graphic& graphic, engine::Color color, float duration) {
  Graphic* g = &graphic;
  return Property(
      graphic, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, color, duration);
}

Tween FillAmount(Image& image, float amount, float duration) {
  Image* i = &image;
  return Property(
      image, [i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, amount, duration);
}

}  // namespace engine::Tweens
