// Draws every icon of assets/Resources/icons onto strips of theme backgrounds, at a large and a
// small size, into one PNG, to judge the set by eye. Glyphs sit on round button bodies, as in
// the game. Build and run with tools/icons/contact_sheet.sh.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Composes one tall sheet in memory and saves it as a PNG. For each of four backgrounds, main
// scales a crop into a strip, then walks the icon table once per size, rasterising each SVG at
// exactly the size it is shown. Order matters within a cell: the disc overwrites pixels without
// blending, so it must come before the icon, which is alpha-blended on top. An image that fails to
// load leaves a gap and the run goes on.
struct Entry {
  const char* name;
  bool glyph;
};

// Table order is sheet order, ten to a row. The strip layout reserves three rows per size, so a
// 31st entry would run into the area below.
const std::vector<Entry> kIcons = {
    {"gem", false},      {"lamp", false},        {"hammer", false},       {"rocket", false},
    {"gift", false},     {"shop", false},        {"bonus", false},        {"level_circle", false},
    {"gear", true},      {"sound_on", true},     {"sound_off", true},     {"music_on", true},
    {"music_off", true}, {"vibration_on", true}, {"vibration_off", true}, {"close", true},
    {"back", true},      {"play", true},         {"home", true},          {"pause", true},
    {"shuffle", true},   {"video", true},        {"star", false},         {"lock", false},
    {"hand", false},
};

SDL_Surface* LoadSvg(const std::string& path, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  // The SVG loader leaves the stream open, so it is closed here whether or not parsing worked. The
  // caller frees the returned surface.
  SDL_RWclose(rw);
  if (!s) std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
  return s;
}

void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y, int w = 0, int h = 0) {
  if (!src) return;
  SDL_Rect r{x, y, w ? w : src->w, h ? h : src->h};
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  if (w)
    SDL_BlitScaled(src, nullptr, dst, &r);
  else
    SDL_BlitSurface(src, nullptr, dst, &r);
}

void Disc(SDL_Surface* dst, int cx, int cy, int r, Uint32 argb) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) {
        int px = cx + x, py = cy + y;
        // Direct pixel writes bypass SDL's clipping, so this test keeps them inside the buffer.
        if (px < 0 || py < 0 || px >= dst->w || py >= dst->h) continue;
        // The pitch is in bytes, hence the division by 4 to index 32-bit pixels.
        static_cast<Uint32*>(dst->pixels)[py * dst->pitch / 4 + px] = argb;
      }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: contact_sheet ASSET_DIR OUT.png\n");
    return 2;
  }
  const std::string assets = argv[1];
  const char* backgrounds[] = {"egypt_01", "norway_05", "japan_06", "kenya_03"};
  const int sizes[] = {96, 40};
  // 3 * 108 + 3 * 56 + 90 = 582 pixels; the last 90 hold the margins and the ribbon.
  const int columns = 10, cell = 108, small = 56, stripHeight = 3 * cell + 3 * small + 90;
  const int width = columns * cell + 20;
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, width, 4 * stripHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int b = 0; b < 4; ++b) {
    SDL_Surface* bg = IMG_Load((assets + "/Resources/bgimages/" + backgrounds[b] + ".png").c_str());
    SDL_Rect src{0, 600 + b * 250, 1080, stripHeight};
    SDL_Rect dst{0, b * stripHeight, width, stripHeight};
    if (bg) SDL_BlitScaled(bg, &src, sheet, &dst);
    SDL_FreeSurface(bg);
    for (int size : sizes) {
      for (size_t i = 0; i < kIcons.size(); ++i) {
        const int col = static_cast<int>(i % columns);
        const int sub = static_cast<int>(i / columns);
        const int x = 10 + col * cell + (cell - size) / 2;
        // The test for 96 must match the large entry in sizes; other sizes go below the three
        // large rows.
        const int y = b * stripHeight + 10 + (size == 96 ? sub * cell : 3 * cell + sub * small);
        if (kIcons[i].glyph) Disc(sheet, x + size / 2, y + size / 2, size * 54 / 100, 0xFF4AA9FF);
        // At size 96 a glyph is drawn at 59 pixels on a disc of radius 51, which still fits the
        // 108-pixel cell.
        const int drawn = kIcons[i].glyph ? size * 62 / 100 : size;
        SDL_Surface* icon = LoadSvg(assets + "/Resources/icons/" + kIcons[i].name + ".svg", drawn, drawn);
        Blit(icon, sheet, x + (size - drawn) / 2, y + (size - drawn) / 2);
        SDL_FreeSurface(icon);
      }
    }
    // Width 0 lets the loader derive it from the height, keeping the aspect ratio.
    SDL_Surface* ribbon = LoadSvg(assets + "/Resources/icons/ribbon.svg", 0, 60);
    Blit(ribbon, sheet, 620, b * stripHeight + stripHeight - 70);
    SDL_FreeSurface(ribbon);
  }
  if (IMG_SavePNG(sheet, argv[2]) != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[2], IMG_GetError());
    return 1;
  }
  SDL_FreeSurface(sheet);
  return 0;
}
