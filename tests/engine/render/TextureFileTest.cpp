// A picture read from a file knows whether it is opaque throughout, which decides whether the
// frame may leave out its clear under it and whether the renderer may copy it without blending.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Saves a 4x3 picture made by `make` as a PNG; true when written.
bool SavePng(const std::string& path, Uint32 format, const std::function<void(SDL_Surface&)>& paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, SDL_BITSPERPIXEL(format), format);
  if (!s) return false;
  paint(*s);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

TEST(TextureFileTest, OpaqueOnlyWhenEveryPixelIs) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("render_texture_file_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    Uint32 format;
    std::function<void(SDL_Surface&)> paint;
    bool opaque;
  };
  auto fill = [](Uint32 value) { return [value](SDL_Surface& s) { SDL_FillRect(&s, nullptr, value); }; };
  auto onePixelClear = [](SDL_Surface& s) {
    SDL_FillRect(&s, nullptr, 0xFF336699u);
    const SDL_Rect corner{3, 2, 1, 1};
    SDL_FillRect(&s, &corner, 0x00336699u);
  };
  auto keyed = [](SDL_Surface& s) {  // two palette entries, the second transparent
    const SDL_Color colours[] = {{10, 20, 30, 255}, {40, 50, 60, 0}};
    SDL_SetPaletteColors(s.format->palette, colours, 0, 2);
    SDL_FillRect(&s, nullptr, 0);
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(&s, &corner, 1);
  };
  const Case cases[] = {
      {"RGB, no alpha stored", SDL_PIXELFORMAT_RGB24, fill(0x336699u), true},
      {"RGBA, every pixel opaque", SDL_PIXELFORMAT_ARGB8888, fill(0xFF336699u), true},
      {"RGBA, one pixel clear", SDL_PIXELFORMAT_ARGB8888, onePixelClear, false},
      {"palette with a transparent colour", SDL_PIXELFORMAT_INDEX8, keyed, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = (dir / ("picture" + std::to_string(n++) + ".png")).string();
    ASSERT_TRUE(SavePng(path, c.format, c.paint)) << c.what << ": " << IMG_GetError();
    const std::shared_ptr<Texture> t = Texture::FromFile(path);
    ASSERT_TRUE(t) << c.what;
    EXPECT_EQ(t->opaque(), c.opaque) << c.what;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
