/*
 * Each frame, after the ordinary updates, shrinks the board's root just enough for its whole grid
 * to fit the area.
 */
#include "app/scenes/game/BoardFit.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/board/MapCtrl.h"

namespace app {

float BoardFit::FitScale() const {
  const game::MapCtrl* map = board.Get();
  const auto* grid = GetComponent<engine::GridLayoutGroup>();
  if (!map || !grid || map->totalRow <= 0 || map->totalColumn <= 0) return 1;
  // n cells have n - 1 gaps. A board 1187 high in an area of 760 gets 760 / 1187, about 0.64; the
  // tighter direction decides.
  const float width = map->totalColumn * grid->cellSize.x + (map->totalColumn - 1) * grid->spacing.x;
  const float height = map->totalRow * grid->cellSize.y + (map->totalRow - 1) * grid->spacing.y;
  float scale = 1;
  if (width > area.x) scale = std::min(scale, area.x / width);
  if (height > area.y) scale = std::min(scale, area.y / height);
  return scale;
}

void BoardFit::LateUpdate() {
  const float scale = FitScale();
  transform().SetLocalScale({scale, scale, 1});
}

}  // namespace app
