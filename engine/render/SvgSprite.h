#pragma once
// Sprites from SVG files under the resources folder, rasterised at the pixel size they are drawn
// at: LoadSvgSprite("icons/gem", 96, 96) reads <resources>/icons/gem.svg. The picture keeps its
// shape and is fitted inside the box (a side of 0 follows the other). The same name and size give
// the same sprite while it is held, and the last few sizes made stay cached, so a picture drawn
// at a steady size is rasterised once. A missing or unreadable file gives null and one error line
// naming the file; there is no stand-in picture, so callers draw nothing. Main thread only, like
// the other loaders.
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

inline constexpr int kMaxSvgPixels = 4096;  // either side; larger requests are clamped

SpritePtr LoadSvgSprite(std::string_view name, int width, int height, float pixelsPerUnit = 100.0f);

// The library that rasterises (SDL_image, by its versioned name), opened when the first picture is
// made, so a run that shows no SVG never loads it. One that cannot be opened gives one warning,
// and every picture is null. Tests name another; the next picture opens it.
void UseSvgLibrary(std::string name);

// Drops every cached rasterisation (tests, a changed resources folder).
void ClearSvgSpriteCache();

}  // namespace engine
