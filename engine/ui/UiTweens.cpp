#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Tween DOFade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return Tweens::Property(
      group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

Tween DOFade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return Tweens::Alpha(
      graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, alpha, duration);
}

Tween DOColor(Graphic& graphic, Color color, float duration) {
  Graphic* g = &graphic;
  return Tweens::Property(
      graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, color, duration);
}

Tween DOFillAmount(Image& image, float amount, float duration) {
  Image* i = &image;
  return Tweens::Property(
      image, [i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, amount, duration);
}

}  // namespace engine
