#pragma once
// Fits a revealed board letter to its cell with a short pop, a moment after it is switched on (so
// the cell has its final size by then).
#include "engine/core/Component.h"

namespace game {

class TextSize : public engine::Component {
 public:
  static constexpr float kDelay = 0.05f;
  static constexpr float kPopDuration = 0.2f;
  // A cell this wide shows the letter at scale 2.
  static constexpr float kReferenceCellWidth = 240.0f;

  // Scales the letter to (cell width / 240 x 2) on all axes.
  void SetTextSize();

 protected:
  void OnEnable() override;
};

}  // namespace game
