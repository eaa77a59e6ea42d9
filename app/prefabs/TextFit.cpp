#include "app/prefabs/TextFit.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace app {

float TextFit::FittedSize(engine::Text& text, float size, float width) {
  text.fontSize = size;
  const float natural = text.preferredWidth();
  if (natural <= width || natural <= 0) return size;
  text.fontSize = std::floor(size * width / natural);
  // Glyph widths do not scale exactly with the size: step down until it fits.
  for (int i = 0; i < 8 && text.fontSize > 1 && text.preferredWidth() > width; ++i) text.fontSize -= 1;
  return text.fontSize;
}

void TextFit::LateUpdate() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text || (done_ && text->text == fitted_)) return;
  text->fontSize = FittedSize(*text, size, width);
  fitted_ = text->text;
  done_ = true;
}

}  // namespace app
