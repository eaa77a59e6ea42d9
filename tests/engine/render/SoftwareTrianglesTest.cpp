// Triangles on the headless software renderer at a phone's size: a large picture shrunk and
// turned, one partly off the frame, a gradient across the whole frame. Each pixel inside shows the
// texel (or colour) its place maps to; SDL's own rasteriser overflows on such triangles and reads
// outside the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleClip.h"

namespace engine {
namespace {

constexpr int kW = 1080, kH = 1920;

// Each texel's red and green tell where it is.
std::uint32_t Texel(int x, int y, int w, int h) {
  const auto r = static_cast<std::uint32_t>(x * 255 / (w - 1)),
             g = static_cast<std::uint32_t>(y * 255 / (h - 1));
  return 0xFF000000u | r << 16 | g << 8 | 0x40;
}

// A parallelogram: origin plus s*along + t*across for s, t in 0..1, texture coordinates (s, t).
struct Quad {
  const char* what;
  Vector2 origin, along, across;
};

Vector2 At(const Quad& q, float s, float t) { return q.origin + q.along * s + q.across * t; }

TEST(SoftwareTrianglesTest, PicturesAndGradientsShowWhatEachPlaceMapsTo) {
  std::vector<std::uint32_t> picture(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) picture[static_cast<size_t>(y) * kW + x] = Texel(x, y, kW, kH);
  auto texture = Texture::FromPixels(kW, kH, picture.data(), "picture");
  const Quad quads[] = {
      {"a full-screen picture shrunk and turned a little",
       {409.7f, 452.0f},
       {396.4f, 5.7f},
       {-10.4f, 732.5f}},
      {"a picture turned and larger than the frame", {-400, -300}, {1700, 500}, {-500, 2600}},
      {"a picture upright, past the top and left edges", {-200, -900}, {1300, 0}, {0, 2400}},
  };
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (const Quad& q : quads) {
    SCOPED_TRACE(q.what);
    std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(kW, kH);
    ASSERT_TRUE(backend && backend->BeginFrame());
    backend->Clear(Color::Black());
    OutVertex v[4];
    const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      const Vector2 p = At(q, st[i][0], st[i][1]);
      v[i].x = p.x, v[i].y = p.y, v[i].u = st[i][0], v[i].v = st[i][1];
    }
    backend->DrawGeometry(texture.get(), v, 4, kIndices, 6);
    std::vector<std::uint32_t> frame;
    ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, frame));
    int checked = 0;
    for (float s = 0.05f; s < 1; s += 0.1f)
      for (float t = 0.05f; t < 1; t += 0.1f) {
        const Vector2 p = At(q, s, t);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
        const std::uint32_t got = frame[static_cast<size_t>(y) * kW + x];
        const std::uint32_t want =
            Texel(static_cast<int>(s * (kW - 1)), static_cast<int>(t * (kH - 1)), kW, kH);
        EXPECT_NEAR(static_cast<int>(got >> 16 & 0xFF), static_cast<int>(want >> 16 & 0xFF), 3)
            << "red at s " << s << ", t " << t;
        EXPECT_NEAR(static_cast<int>(got >> 8 & 0xFF), static_cast<int>(want >> 8 & 0xFF), 3)
            << "green at s " << s << ", t " << t;
        ++checked;
      }
    EXPECT_GT(checked, 20);
  }
}

TEST(SoftwareTrianglesTest, AGradientAcrossTheWholeFrameKeepsItsColours) {
  std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(kW, kH);
  ASSERT_TRUE(backend && backend->BeginFrame());
  backend->Clear(Color::Black());
  // Red grows to the right, green downwards; the triangle reaches well past the frame.
  OutVertex v[3];
  v[0].x = -1000, v[0].y = -1000, v[0].r = 0, v[0].g = 0;
  v[1].x = 4000, v[1].y = -1000, v[1].r = 255, v[1].g = 0;
  v[2].x = -1000, v[2].y = 7000, v[2].r = 0, v[2].g = 255;
  for (OutVertex& o : v) o.b = 0, o.a = 255;
  static constexpr int kIndices[3] = {0, 1, 2};
  backend->DrawGeometry(nullptr, v, 3, kIndices, 3);
  std::vector<std::uint32_t> frame;
  ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, frame));
  for (int y = 10; y < kH; y += 190)
    for (int x = 10; x < kW; x += 150) {
      const std::uint32_t got = frame[static_cast<size_t>(y) * kW + x];
      EXPECT_NEAR(static_cast<int>(got >> 16 & 0xFF), (x + 1000) * 255 / 5000, 3) << x << "," << y;
      EXPECT_NEAR(static_cast<int>(got >> 8 & 0xFF), (y + 1000) * 255 / 8000, 3) << x << "," << y;
    }
}

// The cut itself: every piece inside the clip and small enough for its texture, the area kept,
// triangles already fine handed back untouched.
TEST(SoftwareTrianglesTest, CutsKeepTheAreaInsideTheClipWithinTheLimit) {
  struct Case {
    const char* what;
    OutVertex a, b, c;
    int textureSize;
    bool cut;
    double area;  // inside the clip
  };
  auto P = [](float x, float y) {
    OutVertex o;
    o.x = x, o.y = y;
    return o;
  };
  const PixelRect clip{0, 0, 1000, 2000};
  const Case cases[] = {
      {"small and inside", P(10, 10), P(60, 10), P(10, 90), 1920, false, 2000},
      {"half outside, untextured", P(-100, 0), P(100, 0), P(-100, 200), 0, true, 5000},
      {"large, textured", P(0, 0), P(1000, 0), P(0, 2000), 1920, true, 1000000},
      {"large, untextured, one colour", P(0, 0), P(1000, 0), P(0, 2000), 0, false, 1000000},
      {"wholly outside", P(-300, -300), P(-100, -300), P(-300, -100), 64, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OutVertex v[3] = {c.a, c.b, c.c};
    const int idx[3] = {0, 1, 2};
    std::vector<OutVertex> ov;
    std::vector<int> oi;
    ASSERT_EQ(ClipTriangles(v, 3, idx, 3, clip, c.textureSize, ov, oi), c.cut);
    if (!c.cut) continue;
    double total = 0;
    for (size_t i = 0; i + 2 < oi.size(); i += 3) {
      const OutVertex &p = ov[oi[i]], &q = ov[oi[i + 1]], &r = ov[oi[i + 2]];
      const double area = std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
      EXPECT_LE(area, SafeTriangleArea(c.textureSize) + 1e-6);
      for (const OutVertex* o : {&p, &q, &r}) {
        EXPECT_GE(o->x, 0);
        EXPECT_LE(o->x, 1000);
        EXPECT_GE(o->y, 0);
        EXPECT_LE(o->y, 2000);
      }
      total += area;
    }
    EXPECT_NEAR(total, c.area, c.area * 1e-4 + 1e-3);
  }
}

}  // namespace
}  // namespace engine
