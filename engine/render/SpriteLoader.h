#pragma once
// Sprites from picture files under the resources folder: LoadSprite("bgimages/xxx") reads
// <resources>/bgimages/xxx.png (or .jpg). Cached by name while anyone holds the sprite; a
// missing picture gives null and one error line.
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

SpritePtr LoadSprite(std::string_view name, float pixelsPerUnit = 100.0f);

}  // namespace engine
