/*
 * Adds a Text component to the caller's object and gives it the shared label style; the wording
 * and the object's rectangle stay the caller's.
 */
#include "app/prefabs/LabelText.h"

namespace app {

engine::Text& AddLabelText(engine::Object& object, float fontSize, engine::Color color,
                           engine::TextAnchor alignment) {
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.bold = true;
  text.color = color;
  text.alignment = alignment;
  text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  text.raycastTarget = false;
  return text;
}

}  // namespace app
