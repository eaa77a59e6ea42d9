/*
 * Sizes a letter from its parent cell's width, using a delayed scale tween.
 */
#include "game/board/TextSize.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void TextSize::OnEnable() { Invoke(&TextSize::SetTextSize, kDelay); }

void TextSize::SetTextSize() {
  engine::Object* cell = gameObject().parent();
  engine::RectTransform* rect = cell ? cell->rectTransform() : nullptr;
  if (!rect) return;
  // A 120 wide cell gives 120 / 240 * 2 = scale 1.
  const float scale = rect->rect().width / kReferenceCellWidth * 2.0f;
  engine::Tweens::Scale(transform(), scale, kPopDuration);
}

}  // namespace game
