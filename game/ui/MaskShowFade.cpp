#include "game/ui/MaskShowFade.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace game {

using engine::Color;

void MaskShowFade::Show() {
  gameObject().SetActive(true);
  // A page reopened while it closes keeps its backdrop: the fade that would switch it off stops.
  for (engine::Tween& hide : _hides) hide.Kill();
  _hides.clear();
  _mask = GetComponent<engine::Image>();
  _maskColor = Color{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1};
  engine::Image* image = _mask.Get();
  if (!image) return;
  image->color = Color::White();
  _maskMaterial = image->material;
  engine::Tweens::Color(*image, _maskColor, kFadeTime);
  MaskBlur(true);
}

void MaskShowFade::Hide() {
  engine::Image* image = _mask.Get();
  if (!image) return;  // never shown: nothing to clear
  engine::Ref<MaskShowFade> self = this;
  std::erase_if(_hides, [](const engine::Tween& t) { return !t.IsActive(); });
  _hides.push_back(engine::Tweens::Color(*image, Color{1, 1, 1, 0}, kFadeTime).OnComplete([self] {
    if (self) self->gameObject().SetActive(false);
  }));
  _hides.push_back(MaskBlur(false));
}

engine::Tween MaskShowFade::MaskBlur(bool isShow) {
  // The tween holds its own value and writes it to the material the Show looked up.
  engine::MaterialPtr material = _maskMaterial;
  return engine::Tweens::Float(isShow ? 0 : kFullBlur, isShow ? kFullBlur : 0, kFadeTime,
                               [material](float size) {
                                 if (material) material->SetFloat(kBlurProperty, size);
                               });
}

void MaskShowFade::OnDestroy() { engine::Tweens::Kill(transform()); }

}  // namespace game
