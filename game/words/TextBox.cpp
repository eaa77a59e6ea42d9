/*
 * Fills a letter tile's two text layers, colours its background and plays its landing effect,
 * passing over any part whose reference is not set.
 */
#include "game/words/TextBox.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"

namespace game {

void TextBox::Awake() {
  // Clear in the strip: the strip's own background shows behind the letters there.
  if (_backgroundImage) _backgroundImage->color = engine::Color::Clear();
}

void TextBox::SetText(const std::string& text) {
  if (_textMeshProUGUI) _textMeshProUGUI->text = text;
  if (_textMeshProUGUI02) _textMeshProUGUI02->text = text;
}

void TextBox::StartEffect() {
  PlayAnimation();
  if (_particleSystem) _particleSystem->Play();
}

void TextBox::SetColor(engine::Color imageColor) {
  if (_backgroundImage) _backgroundImage->color = imageColor;
}

void TextBox::PlayAnimation() {
  engine::Image* ring = _rotundityImage.Get();
  if (!ring) return;
  // A finished run leaves the ring at alpha 0 and scale 2, so both are put back first; without
  // that a second landing would show no ring.
  engine::Color c = ring->color;
  c.a = 1;
  ring->color = c;
  engine::Tweens::Fade(*ring, 0, kRingTime);
  ring->transform().SetLocalScale({1, 1, 1});
  engine::Tweens::Scale(ring->transform(), engine::Vector3(2, 2, 2), kRingTime);
}

}  // namespace game
