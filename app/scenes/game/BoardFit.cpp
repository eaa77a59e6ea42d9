/*
 * Each late update shifts the board down past a top banner and scales it to the room left; the one
 * stored value is the centre read in Awake, so repeated updates start from the same place and
 * never add up.
 */
#include "app/scenes/game/BoardFit.h"

#include <algorithm>

#include "app/scenes/game/BannerClearance.h"
#include "engine/core/Object.h"
#include "engine/input/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/board/MapCtrl.h"

namespace app {

float BoardFit::FitScale(engine::Vector2 room) const {
  const game::MapCtrl* map = board.Get();
  const auto* grid = GetComponent<engine::GridLayoutGroup>();
  // With no board, no grid or an empty map there is nothing to measure, so the scale stays 1.
  if (!map || !grid || map->totalRow <= 0 || map->totalColumn <= 0) return 1;
  const float width = map->totalColumn * grid->cellSize.x + (map->totalColumn - 1) * grid->spacing.x;
  const float height = map->totalRow * grid->cellSize.y + (map->totalRow - 1) * grid->spacing.y;
  float scale = 1;
  if (width > room.x) scale = std::min(scale, room.x / width);
  if (height > room.y) scale = std::min(scale, room.y / height);
  return scale;
}

void BoardFit::Awake() {
  if (engine::RectTransform* rt = gameObject().rectTransform()) centre_ = rt->anchoredPosition();
}

void BoardFit::LateUpdate() {
  // With 150 covered, the centre drops 75 and the room shrinks from 760 to 610 high, so the lower
  // edge stays 380 under the built centre.
  const float cover = static_cast<float>(engine::Screen::kDesignHeight) - CurrentFreeBand().top;
  if (engine::RectTransform* rt = gameObject().rectTransform())
    rt->SetAnchoredPosition({centre_.x, centre_.y - cover / 2});
  const float scale = FitScale({area.x, area.y - cover});
  transform().SetLocalScale({scale, scale, 1});
}

}  // namespace app
