#pragma once
// Sprites from picture files under the resources folder: LoadSprite("bgimages/xxx") reads
// <resources>/bgimages/xxx.png (or .jpg). Cached by name while anyone holds the sprite; a
// missing picture gives null and one error line. When the renderer draws at half the design
// resolution or less (a 540x960 window), a copy at exactly half the size in a "half" folder beside
// the picture (bgimages/half/xxx.png) is loaded instead if there is one; the sprite keeps the
// picture's name and its size in the world. A window grown later keeps the half copy until the
// picture is loaded again.
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

SpritePtr LoadSprite(std::string_view name, float pixelsPerUnit = 100.0f);

}  // namespace engine
