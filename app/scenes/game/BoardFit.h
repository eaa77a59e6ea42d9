#pragma once
// Keeps the board inside its area: the cell size rule gives tall boards (5 rows of 4 columns are
// 1187 pixels high) and wide ones (10 columns are 940 pixels wide), so the board's root is scaled
// down until the whole grid fits between the play panel's side columns. The cells keep their own
// sizes, so everything measured in a cell (letter sizes, flights) stays as it is. Under a top
// banner the counters come down, and the area gives up its top by the banner's height.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {
class MapCtrl;
}

namespace app {

class BoardFit : public engine::Component {
 public:
  engine::Vector2 area{760, 760};  // design pixels the board may take
  engine::Ref<game::MapCtrl> board;

  // The scale that fits rows x columns cells of the grid into `room` (at most 1).
  float FitScale(engine::Vector2 room) const;
  float FitScale() const { return FitScale(area); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vector2 centre_;  // the area's centre as built (anchored position)
};

}  // namespace app
