#include "engine/render/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

std::map<std::string, SpritePtr>& Cache() {
  static std::map<std::string, SpritePtr> cache;
  return cache;
}

// Coverage from a signed distance (pixels, > 0 outside): a one-pixel ramp centred on the edge.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Length of (x, y). The shapes are at most 2048 pixels wide, far from where hypot's care for
// overflow matters, and a start draws millions of these pixels.
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance to a rounded box centred at the origin with half size (hx, hy) and corner radius r.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
  const float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return Length(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// alphaAt(x, y) is inlined into the pixel loop (no call through a std::function per pixel). Every
// shape is symmetric about both centre lines, so one quarter is computed and mirrored.
template <class AlphaAt>
SpritePtr Make(const std::string& key, int w, int h, Vector4 border, AlphaAt&& alphaAt) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
  const int halfW = (w + 1) / 2, halfH = (h + 1) / 2;
  for (int y = 0; y < halfH; ++y) {
    std::uint32_t* row = px.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < halfW; ++x) {
      const float a =
          std::clamp(alphaAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      row[x] = row[w - 1 - x] = (static_cast<std::uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    }
    std::copy(row, row + w, px.data() + static_cast<size_t>(h - 1 - y) * w);
  }
  auto tex = Texture::FromPixels(w, h, px.data(), key);
  tex->SetFilter(TextureFilter::Linear);
  auto sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 100.0f, border, key);
  cache[key] = sprite;
  return sprite;
}

}  // namespace

SpritePtr ShapeFactory::White() {
  return Make("shape:white", 4, 4, {1, 1, 1, 1}, [](float, float) { return 1.0f; });
}

SpritePtr ShapeFactory::RoundedRect(int radius) {
  const int r = std::clamp(radius, 1, 512);
  const int size = 2 * r + 2;
  const float half = static_cast<float>(size) / 2;
  const auto fr = static_cast<float>(r);
  return Make(fmt::format("shape:rounded:{}", r), size, size, {fr, fr, fr, fr}, [=](float x, float y) {
    return Coverage(RoundedBoxDistance(x - half, y - half, half, half, fr));
  });
}

SpritePtr ShapeFactory::Circle(int diameter) {
  const int d = std::clamp(diameter, 2, 2048);
  const float c = static_cast<float>(d) / 2;
  return Make(fmt::format("shape:circle:{}", d), d, d, {},
              [=](float x, float y) { return Coverage(Length(x - c, y - c) - c); });
}

SpritePtr ShapeFactory::Ring(int diameter, int thickness) {
  const int d = std::clamp(diameter, 2, 2048);
  const float c = static_cast<float>(d) / 2;
  const float t = std::clamp(static_cast<float>(thickness), 1.0f, c);
  return Make(fmt::format("shape:ring:{}:{}", d, static_cast<int>(t)), d, d, {}, [=](float x, float y) {
    const float dist = Length(x - c, y - c);
    return Coverage(std::max(dist - c, (c - t) - dist));
  });
}

SpritePtr ShapeFactory::SoftShadow(int radius, int blur) {
  const int r = std::clamp(radius, 0, 512), b = std::clamp(blur, 1, 256);
  const int border = r + b;
  const int size = 2 * border + 2;
  const float half = static_cast<float>(size) / 2;
  const auto fb = static_cast<float>(border);
  // The shape's edge sits mid-way through the blur: the shadow spreads b/2 beyond it.
  const float hx = half - static_cast<float>(b) / 2;
  return Make(fmt::format("shape:shadow:{}:{}", r, b), size, size, {fb, fb, fb, fb}, [=](float x, float y) {
    const float d = RoundedBoxDistance(x - half, y - half, hx, hx, std::min(static_cast<float>(r), hx));
    return 1.0f - SmoothStep(-static_cast<float>(b) / 2, static_cast<float>(b) / 2, d);
  });
}

SpritePtr ShapeFactory::SoftCircle(int diameter) {
  const int d = std::clamp(diameter, 2, 1024);
  const float c = static_cast<float>(d) / 2;
  return Make(fmt::format("shape:softcircle:{}", d), d, d, {}, [=](float x, float y) {
    const float t = Length(x - c, y - c) / c;
    return 1.0f - SmoothStep(0.4f, 1.0f, t);
  });
}

void ShapeFactory::ClearCache() { Cache().clear(); }

}  // namespace engine
