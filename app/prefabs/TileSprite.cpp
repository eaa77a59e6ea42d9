#include "app/prefabs/TileSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace app {
namespace {

constexpr float kLipShade[3] = {0.78f, 0.81f, 0.88f};  // the lip's colour, as a share of white

// Signed distance (pixels, > 0 outside) to a rounded box centred at (cx, cy).
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // hypot with a zero side is the other side exactly; most texels have one.
  const float outside = oy == 0 ? ox : ox == 0 ? oy : std::hypot(ox, oy);
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A soft edge one pixel wide: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

struct Texel {
  float alpha;
  float shade;  // 1 white, 0 the lip's colour
};

// A white picture (tinted when drawn) from a texel function of the pixel centre (y from the top).
// A picture `mirrored` both ways (its texels at x and w - x alike, and at y and h - y) is worked
// out for its top-left quarter only.
engine::SpritePtr Make(const std::string& name, int w, int h, const std::function<Texel(float, float)>& at,
                       bool mirrored = false) {
  static std::map<std::string, engine::SpritePtr> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h);
  float lastShade = -1;  // most texels repeat their neighbour's shade: its colour is kept
  std::uint32_t rgb = 0;
  const int rows = mirrored ? (h + 1) / 2 : h, columns = mirrored ? (w + 1) / 2 : w;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const Texel t = at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (t.shade != lastShade) {
        lastShade = t.shade;
        rgb = 0;
        for (int c = 0; c < 3; ++c) {
          const float v = kLipShade[c] + (1.0f - kLipShade[c]) * std::clamp(t.shade, 0.0f, 1.0f);
          rgb |= static_cast<std::uint32_t>(v * 255.0f + 0.5f) << (16 - 8 * c);
        }
      }
      const std::uint32_t argb =
          static_cast<std::uint32_t>(std::clamp(t.alpha, 0.0f, 1.0f) * 255.0f + 0.5f) << 24 | rgb;
      pixels[static_cast<size_t>(y) * w + x] = argb;
      if (!mirrored) continue;
      pixels[static_cast<size_t>(y) * w + (w - 1 - x)] = argb;
      pixels[static_cast<size_t>(h - 1 - y) * w + x] = argb;
      pixels[static_cast<size_t>(h - 1 - y) * w + (w - 1 - x)] = argb;
    }
  auto texture = engine::Texture::FromPixels(w, h, pixels.data(), name);
  texture->SetFilter(engine::TextureFilter::Linear);
  engine::SpritePtr sprite = engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 100.0f, {}, name);
  made[name] = sprite;
  return sprite;
}

// A square tile: the face is the tile lifted by the lip; what it leaves uncovered is the lip.
Texel Tile(float px, float py, float half, float r, float lip) {
  const float whole = Coverage(BoxDistance(px, py, half, half, half, half, r));
  // The face shares the top edge and stops lip pixels short of the bottom: half 50 and lip 10 put
  // its centre at y = 45 with half height 45, so it spans 0 to 90.
  const float face = Coverage(BoxDistance(px, py, half, half - lip / 2, half, half - lip / 2, r));
  // Dividing by whole keeps the outer edge's softness in alpha alone; otherwise the face's rim
  // would darken towards the lip's colour. Where whole is 0 there is nothing to divide by.
  return {whole, whole > 0 ? std::min(face / whole, 1.0f) : 1.0f};
}

}  // namespace

engine::SpritePtr TileFaceSprite(int size, int radius, int lip) {
  // At least 8 pixels keeps the upper limits below (s / 2, s / 4) above their lower ones, as
  // std::clamp requires.
  const int s = std::clamp(size, 8, 1024);
  const int r = std::clamp(radius, 1, s / 2);
  const int l = std::clamp(lip, 0, s / 4);
  const float half = static_cast<float>(s) / 2;
  return Make(fmt::format("tileface:{}:{}:{}", s, r, l), s, s, [=](float x, float y) {
    return Tile(x, y, half, static_cast<float>(r), static_cast<float>(l));
  });
}

engine::SpritePtr TileFrameSprite(int size, int radius, int thickness) {
  const int s = std::clamp(size, 8, 1024);
  const int r = std::clamp(radius, 1, s / 2);
  const auto t = static_cast<float>(std::clamp(thickness, 1, s / 2));
  const float half = static_cast<float>(s) / 2;
  return Make(fmt::format("tileframe:{}:{}:{}", s, r, static_cast<int>(t)), s, s, [=](float x, float y) {
    const float d = BoxDistance(x, y, half, half, half, half, static_cast<float>(r));
    // The larger distance keeps only the band from the edge to t pixels inside. With t = 6, d = -3
    // gives -3 (covered) and d = -10 gives 4 (empty).
    return Texel{Coverage(std::max(d, -d - t)), 1};
  });
}

engine::SpritePtr PillSprite(int width, int height) {
  const int w = std::clamp(width, 2, 1024), h = std::clamp(height, 2, 1024);
  const float hx = static_cast<float>(w) / 2, hy = static_cast<float>(h) / 2;
  return Make(fmt::format("pill:{}:{}", w, h), w, h, [=](float x, float y) {
    return Texel{Coverage(BoxDistance(x, y, hx, hy, hx, hy, std::min(hx, hy))), 1};
  }, true);
}

}  // namespace app
