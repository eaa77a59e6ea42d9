#pragma once
// A rounded tile with a darker lip along its bottom edge, so that pale cells still stand out on a
// pale background. A sliced sprite (border = the radius): one texture serves every cell size.
// Made once per size and kept.
#include "engine/render/Sprite.h"

namespace app {

engine::SpritePtr TileSprite(int radius, int lip);

}  // namespace app
