#include "app/prefabs/TileSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace app {
namespace {

constexpr float kLipShade[3] = {0.78f, 0.81f, 0.88f};  // the lip's colour, as a share of white

// Signed distance (pixels, > 0 outside) to a rounded box centred at (cx, cy).
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace

engine::SpritePtr TileSprite(int radius, int lip) {
  static std::map<std::pair<int, int>, engine::SpritePtr> made;
  const int r = std::clamp(radius, 2, 256);
  const int l = std::clamp(lip, 0, r - 1);
  if (auto it = made.find({r, l}); it != made.end()) return it->second;

  const int size = 2 * r + 2;
  const float half = static_cast<float>(size) / 2;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;  // y from the top
      const float whole = Coverage(BoxDistance(px, py, half, half, half, half, static_cast<float>(r)));
      // The face is the same tile lifted by the lip; what it leaves uncovered is the lip.
      const float face = Coverage(BoxDistance(px, py, half, half - static_cast<float>(l) / 2, half,
                                              half - static_cast<float>(l) / 2, static_cast<float>(r)));
      const float share = whole > 0 ? std::min(face / whole, 1.0f) : 1.0f;
      std::uint32_t argb = static_cast<std::uint32_t>(whole * 255.0f + 0.5f) << 24;
      for (int c = 0; c < 3; ++c) {
        const float v = kLipShade[c] + (1.0f - kLipShade[c]) * share;
        argb |= static_cast<std::uint32_t>(v * 255.0f + 0.5f) << (16 - 8 * c);
      }
      pixels[static_cast<size_t>(y) * size + x] = argb;
    }
  const std::string name = fmt::format("tile:{}:{}", r, l);
  auto texture = engine::Texture::FromPixels(size, size, pixels.data(), name);
  texture->SetFilter(engine::TextureFilter::Linear);
  const auto border = static_cast<float>(r);
  engine::SpritePtr sprite =
      engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 100.0f, {border, border, border, border}, name);
  made[{r, l}] = sprite;
  return sprite;
}

}  // namespace app
