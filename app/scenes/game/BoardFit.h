#pragma once
// Keeps the board inside its area: the cell size rule gives tall boards (5 rows of 4 columns are
// 1187 pixels high), so the board's root is scaled down until the whole grid fits. The cells keep
// their own sizes, so everything measured in a cell (letter sizes, flights) stays as it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {
class MapCtrl;
}

namespace app {

class BoardFit : public engine::Component {
 public:
  engine::Vector2 area{950, 760};  // design pixels the board may take
  engine::Ref<game::MapCtrl> board;

  // The scale that fits rows x columns cells of the grid into the area (at most 1).
  float FitScale() const;

 protected:
  void LateUpdate() override;
};

}  // namespace app
