// Blended pictures copied into the headless frame give the pixels SDL's own software copy gives:
// at their own size, tinted or not (the engine blends those itself), and ready-scaled from the
// second frame on (the engine blends the scaled copy as SDL would blend it). Textured triangles
// drawn the same way twice cover the same pixels as SDL's triangles, in colours within rounding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/PixelWork.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/SoftwareFrameSupport.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

constexpr int kW = 200, kH = 150;

Color FromBytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Runs of clear and opaque pixels between partly covered ones, so every case meets all three.
std::vector<std::uint32_t> Picture(int w, int h, bool opaque) {
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < px.size(); ++i) {
    const std::uint32_t a = opaque ? 255 : i % 7 < 2 ? 0 : i % 7 < 4 ? 255 : (i * 53) % 256;
    px[i] = a << 24 | static_cast<std::uint32_t>((i * 37) % 256) << 16 |
            static_cast<std::uint32_t>((i * 91) % 256) << 8 | static_cast<std::uint32_t>((i * 11) % 256);
  }
  return px;
}

// Two rows alike (a slice's middle or side: one texel stretched across).
std::vector<std::uint32_t> RowsAlike(int w, int h) {
  std::vector<std::uint32_t> px = Picture(w, 1, false), out;
  for (int y = 0; y < h; ++y) out.insert(out.end(), px.begin(), px.end());
  return out;
}

// Varied colours under the picture.
void PaintBackground(SDL_Renderer* renderer) {
  for (int y = 0; y < kH; y += 10)
    for (int x = 0; x < kW; x += 10) {
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(x), static_cast<Uint8>(y),
                             static_cast<Uint8>(x ^ y), 255);
      const SDL_Rect r{x, y, 10, 10};
      SDL_RenderFillRect(renderer, &r);
    }
}

TEST(FrameCopyTest, BlendedPicturesMatchTheSoftwareRenderersOwnCopy) {
  struct Case {
    const char* what;
    int w, h;
    OutRect dst;
    std::optional<PixelRect> clip;
    int r, g, b, a;
    bool opaque;
    int frames;  // 2: drawn the same way twice, the second time from the ready-scaled copy
    bool rowsAlike = false;
  };
  // clang-format off
  const Case cases[] = {
      {"own size, untinted", 61, 43, {20, 30, 61, 43}, {}, 255, 255, 255, 255, false, 1},
      {"own size, untinted, narrower than a step", 7, 20, {3, 4, 7, 20}, {}, 255, 255, 255, 255, false, 1},
      {"own size, one column", 1, 9, {150, 100, 1, 9}, {}, 255, 255, 255, 255, false, 1},
      {"own size, a step and one", 9, 9, {0, 0, 9, 9}, {}, 255, 255, 255, 255, false, 1},
      {"past the top left corner", 61, 43, {-13, -7, 61, 43}, {}, 255, 255, 255, 255, false, 1},
      {"on fractional places, cut to whole pixels", 61, 43, {20.7f, 30.2f, 61.6f, 43.3f}, {}, 255, 255, 255, 255,
       false, 1},
      {"a hair above the top, faded", 61, 43, {-13.6f, -0.0001f, 61, 43}, {}, 255, 255, 255, 90, false, 1},
      {"past the bottom right corner", 61, 43, {170, 130, 61, 43}, {}, 255, 255, 255, 255, false, 1},
      {"cut by a clip", 90, 70, {10, 10, 90, 70}, PixelRect{33, 25, 41, 30}, 255, 255, 255, 255, false, 1},
      {"a clip the picture misses", 30, 30, {0, 0, 30, 30}, PixelRect{100, 100, 20, 20}, 255, 255, 255, 255,
       false, 1},
      {"tinted", 61, 43, {20, 30, 61, 43}, {}, 250, 128, 7, 255, false, 1},
      {"faded", 61, 43, {20, 30, 61, 43}, {}, 255, 255, 255, 90, false, 1},
      {"tinted and faded, cut by a clip", 61, 43, {5, 5, 61, 43}, PixelRect{0, 20, 50, 50}, 30, 200, 99, 200,
       false, 1},
      {"tinted, narrower than a step", 5, 5, {190, 2, 5, 5}, {}, 200, 100, 50, 150, false, 1},
      {"opaque picture, faded", 40, 30, {60, 60, 40, 30}, {}, 255, 255, 255, 100, true, 1},
      {"nearly clear", 33, 17, {1, 1, 33, 17}, {}, 255, 255, 255, 1, false, 1},
      {"ready-scaled, larger", 23, 19, {10, 12, 71, 40}, {}, 255, 255, 255, 255, false, 2},
      {"ready-scaled, smaller, tinted and faded", 90, 60, {40, 20, 45, 31}, {}, 90, 180, 255, 160, false, 2},
      {"ready-scaled, every row alike", 5, 2, {30, 40, 120, 8}, {}, 200, 255, 255, 170, false, 2, true},
      {"ready-scaled, every row alike, clipped", 5, 2, {-9, 20, 150, 4}, PixelRect{0, 0, 100, 22},
       255, 255, 255, 255, false, 2, true},
      {"ready-scaled opaque picture, past the left edge", 50, 30, {-20, 40, 160, 97}, {},
       255, 255, 255, 255, true, 2},
      {"ready-scaled, on a half pixel, clipped", 40, 40, {100.5f, 60.4f, 77, 53}, PixelRect{110, 70, 200, 20},
       255, 255, 255, 255, false, 2},
  };
  // clang-format on

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint32_t> px = c.rowsAlike ? RowsAlike(c.w, c.h) : Picture(c.w, c.h, c.opaque);
    std::shared_ptr<Texture> texture = Texture::FromPixels(c.w, c.h, px.data(), "picture");
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->opaque(), c.opaque);
    const Color tint = FromBytes(c.r, c.g, c.b, c.a);

    std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(kW, kH);
    ASSERT_TRUE(backend);
    std::vector<std::uint32_t> got;
    for (int frame = 0; frame < c.frames; ++frame) {
      ASSERT_TRUE(backend->BeginFrame());
      backend->SetClip(nullptr);
      for (int y = 0; y < kH; y += 10)
        for (int x = 0; x < kW; x += 10)
          backend->FillRect({static_cast<float>(x), static_cast<float>(y), 10, 10},
                            FromBytes(x, y, x ^ y, 255));
      if (c.clip) backend->SetClip(&*c.clip);
      backend->DrawTexture(*texture, {0, 0, c.w, c.h}, c.dst, tint, false, false);
      if (frame + 1 == c.frames) {
        ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, got));
      }
      backend->EndFrame();
    }

    // SDL's own copy of the same picture; from the second frame on, of the scaled one.
    rendertest::BareSoftwareRenderer bare(kW, kH);
    SDL_Renderer* renderer = bare.get();
    PaintBackground(renderer);
    if (c.clip) {
      const SDL_Rect r{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
      SDL_RenderSetClipRect(renderer, &r);
    }
    const bool scaled = c.frames == 2;
    const int tw = scaled ? static_cast<int>(c.dst.w) : c.w, th = scaled ? static_cast<int>(c.dst.h) : c.h;
    std::vector<std::uint32_t> drawn = px;
    if (scaled)
      pixels::ResampleArea({px.data(), c.w, c.h, c.w}, 0, 0, c.w, c.h, tw, th,
                           static_cast<std::uint32_t>(c.r << 24 | c.g << 16 | c.b << 8 | c.a), drawn);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    SDL_UpdateTexture(t, nullptr, drawn.data(), tw * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (!scaled) {
      SDL_SetTextureColorMod(t, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b));
      SDL_SetTextureAlphaMod(t, static_cast<Uint8>(c.a));
    }
    const SDL_FRect d = scaled ? SDL_FRect{std::round(c.dst.x), std::round(c.dst.y), c.dst.w, c.dst.h}
                               : SDL_FRect{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    SDL_RenderCopyF(renderer, t, nullptr, &d);
    rendertest::ExpectSamePixels(got, bare.Read(), kW);
    SDL_DestroyTexture(t);
  }
}

void FillBackground(RenderBackend& backend);

// A picture from a file (a screen's background) drawn at its own size, tinted, fading in or a hair
// off the pixel grid, is copied by the engine as SDL would copy it, and keeps its pixels in
// memory for that: SDL is never given a copy of its own, which would replace them.
TEST(FrameCopyTest, PicturesFromFilesAtTheirOwnSizeStayWithTheEngine) {
  test::TempDir dir;
  const std::string path = dir / "background.png";
  const std::vector<std::uint32_t> px = Picture(120, 90, true);
  std::string error;
  ASSERT_TRUE(WritePng(path, 120, 90, px.data(), 120, &error)) << error;
  std::shared_ptr<Texture> texture = Texture::FromFile(path);
  ASSERT_TRUE(texture && texture->opaque() && texture->canDropPixels());
  struct Step {
    OutRect dst;
    int r, g, b, a;
  };
  const Step steps[] = {{{0, -0.0001f, 120, 90}, 255, 255, 255, 255},
                        {{30, 20, 120, 90}, 255, 255, 255, 100},
                        {{10.6f, 5.2f, 120, 90}, 200, 150, 90, 255}};
  std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(kW, kH);
  ASSERT_TRUE(backend);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.a);
    ASSERT_TRUE(backend->BeginFrame());
    FillBackground(*backend);
    backend->DrawTexture(*texture, {0, 0, 120, 90}, step.dst, FromBytes(step.r, step.g, step.b, step.a),
                         false, false);
    std::vector<std::uint32_t> got;
    ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, got));
    backend->EndFrame();
    EXPECT_NE(texture->surface(), nullptr);

    rendertest::BareSoftwareRenderer bare(kW, kH);
    PaintBackground(bare.get());
    SDL_Texture* t =
        SDL_CreateTexture(bare.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 120, 90);
    SDL_UpdateTexture(t, nullptr, px.data(), 120 * 4);
    const bool white = step.r == 255 && step.g == 255 && step.b == 255 && step.a == 255;
    SDL_SetTextureBlendMode(t, white ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(step.r), static_cast<Uint8>(step.g),
                           static_cast<Uint8>(step.b));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(step.a));
    const SDL_FRect d{step.dst.x, step.dst.y, step.dst.w, step.dst.h};
    SDL_RenderCopyF(bare.get(), t, nullptr, &d);
    rendertest::ExpectSamePixels(got, bare.Read(), kW);
    SDL_DestroyTexture(t);
  }
}

// A ready-scaled copy drawn into a target instead of the frame (SDL draws it there) shows the
// same pixels as the scaled picture drawn there at its own size, rows kept once included.
TEST(FrameCopyTest, ReadyScaledCopiesDrawnIntoATargetShowTheirWholePicture) {
  for (const bool alike : {true, false}) {  // every scaled row alike (kept once) or not
    SCOPED_TRACE(alike);
    const int h = 2;
    const std::vector<std::uint32_t> px = alike ? RowsAlike(4, h) : Picture(4, h, false);
    std::shared_ptr<Texture> texture = Texture::FromPixels(4, h, px.data(), "picture");
    std::vector<std::uint32_t> scaled;
    pixels::ResampleArea({px.data(), 4, h, 4}, 0, 0, 4, h, 50, 4, 0xFFFFFFFFu, scaled);
    std::shared_ptr<Texture> same = Texture::FromPixels(50, 4, scaled.data(), "scaled");
    std::shared_ptr<Texture> target = Texture::CreateTarget(kW, kH, "target");
    std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(kW, kH);
    ASSERT_TRUE(backend && texture && same && target);
    for (int frame = 0; frame < 2; ++frame) {  // made ready-scaled for the frame
      ASSERT_TRUE(backend->BeginFrame());
      backend->DrawTexture(*texture, {0, 0, 4, h}, {10, 10, 50, 4}, Color::White(), false, false);
      backend->EndFrame();
    }
    std::vector<std::uint32_t> got, expected;
    for (Texture* drawn : {texture.get(), same.get()}) {
      ASSERT_TRUE(backend->BeginFrame());
      ASSERT_TRUE(backend->SetTarget(target.get()));
      backend->Clear(FromBytes(30, 60, 90, 255));
      backend->DrawTexture(*drawn, {0, 0, drawn->width(), drawn->height()}, {10, 10, 50, 4}, Color::White(),
                           false, false);
      ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, drawn == texture.get() ? got : expected));
      backend->SetTarget(nullptr);
      backend->EndFrame();
    }
    rendertest::ExpectSamePixels(got, expected, kW);
  }
}

// The background PaintBackground paints, through the backend.
void FillBackground(RenderBackend& backend) {
  backend.SetClip(nullptr);
  for (int y = 0; y < kH; y += 10)
    for (int x = 0; x < kW; x += 10)
      backend.FillRect({static_cast<float>(x), static_cast<float>(y), 10, 10}, FromBytes(x, y, x ^ y, 255));
}

TEST(FrameCopyTest, TexturedTrianglesAtRestMatchSdlsOwnWithinRounding) {
  struct Case {
    const char* what;
    std::vector<OutVertex> quad;  // lower left, upper left, upper right, lower right
    std::optional<PixelRect> clip;
  };
  auto v = [](float x, float y, float u, float w, std::uint8_t a = 255, std::uint8_t r = 255) {
    OutVertex o;
    o.x = x, o.y = y, o.u = u, o.v = w, o.r = r, o.a = a;
    return o;
  };
  const Case cases[] = {
      {"upright, cut at fractional texels",
       {v(10, 120, 0.2083f, 1), v(10, 20, 0.2083f, 0), v(150.5f, 20, 0.7917f, 0), v(150.5f, 120, 0.7917f, 1)},
       {}},
      {"turned", {v(40, 130, 0, 1), v(70, 15, 0, 0), v(180, 40, 1, 0), v(150, 145, 1, 1)}, {}},
      {"tinted and faded, on fractional places",
       {v(20.3f, 90.7f, 0, 1, 140, 90), v(25.1f, 8.2f, 0, 0, 140, 90), v(120.6f, 12.9f, 1, 0, 140, 90),
        v(110.2f, 97.5f, 1, 1, 140, 90)},
       {}},
      {"cut by a clip and past the frame's edge",
       {v(-30, 140, 0, 1), v(-10, -20, 0, 0), v(230, 10, 1, 0), v(190, 160, 1, 1)},
       PixelRect{15, 25, 120, 80}},
  };
  const std::vector<std::uint32_t> px = Picture(37, 23, false);
  std::shared_ptr<Texture> texture = Texture::FromPixels(37, 23, px.data(), "picture");
  ASSERT_TRUE(texture);
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(kW, kH);
    ASSERT_TRUE(backend);
    std::vector<std::uint32_t> frames[3];
    for (auto& got : frames) {  // through SDL's triangles, then twice from the picture made of them
      ASSERT_TRUE(backend->BeginFrame());
      FillBackground(*backend);
      if (c.clip) backend->SetClip(&*c.clip);
      backend->DrawGeometry(texture.get(), c.quad.data(), 4, kQuad, 6);
      ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, got));
      backend->EndFrame();
    }
    EXPECT_EQ(frames[1], frames[2]);
    int largest = 0;
    size_t covered = 0;
    std::vector<std::uint32_t> plain;
    ASSERT_TRUE(backend->BeginFrame());
    FillBackground(*backend);
    ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, plain));
    for (size_t i = 0; i < plain.size(); ++i) {
      const std::uint32_t a = frames[0][i], b = frames[1][i];
      covered += a != plain[i];
      // Every texel where SDL put it (the picture's colours change sharply from one to the next).
      for (int shift = 0; shift < 24; shift += 8)
        largest = std::max(
            largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    EXPECT_GT(covered, 500u);
    EXPECT_LE(largest, 2);
  }
}

}  // namespace
}  // namespace engine
