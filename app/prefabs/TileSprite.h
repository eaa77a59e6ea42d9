#pragma once
// Rounded tiles with a darker lip along the bottom edge, so that pale cells still stand out on a
// pale background, and the outline and marks drawn on them. Each is made once per size and kept.
#include "engine/render/Sprite.h"

namespace app {

// A square tile of `size` pixels, drawn whole (Simple), so corners and lip scale with the tile
// and no slicing seams show when it is scaled.
engine::SpritePtr TileFaceSprite(int size, int radius, int lip);
// The outline of that square tile, `thickness` pixels wide, drawn whole.
engine::SpritePtr TileFrameSprite(int size, int radius, int thickness);
// A bar with round ends, width x height pixels, drawn whole.
engine::SpritePtr PillSprite(int width, int height);

}  // namespace app
