// Translucent fills on the headless frame give the pixels SDL's own software fill gives for the
// same calls: large ones are blended by the engine straight into the frame, small ones by SDL, and
// both keep the order of what was drawn before and after them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/SoftwareFrameSupport.h"

namespace engine {
namespace {

// Draws each case twice, once on the headless backend and once on a bare SDL software renderer of
// the same size, and compares the two frames pixel by pixel. Both sides clear to the same colour,
// 30, 60, 90, before a clip is set, so pixels that no draw touches agree as well. The cases hold
// colours as bytes: SDL takes them as they are, while the backend gets them as floats through
// FromBytes. A step added on one side has to be added on the other too.
constexpr int kW = 240, kH = 180;

// 128 goes to the backend as about 0.502. The expected frame is made from the byte itself, so the
// pixels match only if the backend arrives at the same shade.
Color FromBytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

struct Fill {
  OutRect rect;
  int r, g, b, a;
};

// The same steps through a bare software renderer on an RGB888 surface.
std::vector<std::uint32_t> ThroughSdl(const std::optional<PixelRect>& clip, const std::vector<Fill>& fills) {
  rendertest::BareSoftwareRenderer bare(kW, kH);
  SDL_Renderer* renderer = bare.get();
  SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (clip) {
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer, &r);
  }
  for (const Fill& f : fills) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(f.r), static_cast<Uint8>(f.g),
                           static_cast<Uint8>(f.b), static_cast<Uint8>(f.a));
    // At alpha 255 blending would give the source colour anyway, so the fill is written over the
    // frame without mixing.
    SDL_SetRenderDrawBlendMode(renderer, f.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The corners stay fractional here, so SDL's own rounding decides which pixels a rect such as
    // 10.7 + 150.6 covers.
    const SDL_FRect r{f.rect.x, f.rect.y, f.rect.w, f.rect.h};
    SDL_RenderFillRectF(renderer, &r);
  }
  return bare.Read();
}

TEST(FrameFillTest, TranslucentFillsMatchTheSoftwareRenderersOwn) {
  struct Case {
    const char* what;
    std::optional<PixelRect> clip;
    std::vector<Fill> fills;
  };
  // Half black over the clear colour's green of 60 is 60 * 127 / 255, about 29.9, so a different
  // rounding already shows as 29 against 30. The fill past every edge runs from -50.5 to 289.5
  // across a frame 240 wide. In the last case the opaque red square must be darkened by the black
  // fill after it, from 255 to about 155; drawing the small fills later than the large ones would
  // leave it bright.
  const Case cases[] = {
      {"the whole frame, half shaded", {}, {{{0, 0, kW, kH}, 0, 0, 0, 128}}},
      {"fractional corners and sizes", {}, {{{10.7f, 20.2f, 150.6f, 100.9f}, 250, 120, 10, 77}}},
      {"past every edge", {}, {{{-50.5f, -20, kW + 100.0f, kH + 60.0f}, 255, 255, 255, 200}}},
      {"nearly clear and nearly opaque",
       {},
       {{{0, 0, 200, 150}, 255, 0, 0, 1}, {{30, 30, 200, 150}, 0, 0, 255, 254}}},
      {"inside a clip", PixelRect{40, 30, 100, 90}, {{{0, 0, kW, kH}, 20, 200, 40, 160}}},
      {"a clip the fill misses", PixelRect{0, 0, 20, 20}, {{{100, 100, 120, 70}, 20, 200, 40, 160}}},
      {"small fills SDL blends, between large ones, in order",
       {},
       {{{5, 5, 20, 20}, 255, 0, 0, 255},
        {{0, 0, kW, kH}, 0, 0, 0, 100},
        {{10, 10, 20, 20}, 0, 255, 0, 90},
        {{15, 15, 20, 20}, 0, 0, 255, 255},
        {{0, 0, 120, 90}, 255, 255, 0, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(kW, kH);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(backend->BeginFrame());
    backend->Clear(FromBytes(30, 60, 90, 255));
    // Without a clip in the case SetClip is not called at all, so the fills meet the clip state
    // that BeginFrame left.
    if (c.clip) backend->SetClip(&*c.clip);
    for (const Fill& f : c.fills) backend->FillRect(f.rect, FromBytes(f.r, f.g, f.b, f.a));
    std::vector<std::uint32_t> got;
    ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, got));
    const std::vector<std::uint32_t> expected = ThroughSdl(c.clip, c.fills);
    rendertest::ExpectSamePixels(got, expected, kW);
  }
}

// A backdrop (a small opaque picture rewritten often) stretched and tinted over the frame gives
// the pixels SDL's own software copy gives, whatever the factor and the clip; so does an opaque
// picture made once, copied at its own size.
TEST(FrameFillTest, StretchedBackdropsMatchTheSoftwareRenderersOwnCopy) {
  // The alpha stands last with a default, so rows that leave it out are drawn unfaded.
  struct Case {
    const char* what;
    int srcW, srcH;
    OutRect dst;
    std::optional<PixelRect> clip;
    int r, g, b;
    bool madeOnce;  // a picture made from pixels once, not rewritten
    int a = 255;    // faded (a page fading in)
  };
  // 60 by 45 fits the frame exactly four times both ways; 53 by 41 needs about 4.53 across and
  // 4.39 down, so source pixels are repeated unevenly.
  const Case cases[] = {
      {"four times larger, tinted grey", 60, 45, {0, 0, kW, kH}, {}, 120, 120, 120, false},
      {"by an uneven factor, untinted", 53, 41, {0, 0, kW, kH}, {}, 255, 255, 255, false},
      // A backdrop seen through a clip shows the pixels of its whole copy there.
      {"cut by a clip, coloured", 37, 29, {10, 5, 200, 160}, PixelRect{30, 20, 100, 90}, 250, 128, 7, false},
      {"at its own size, untinted", 60, 45, {30, 20, 60, 45}, {}, 255, 255, 255, false},
      {"made once, at its own size", 97, 61, {17, 40, 97, 61}, {}, 255, 255, 255, true},
      {"made once, at its own size, cut by a clip", 97, 61, {17, 40, 97, 61}, PixelRect{50, 50, 100, 90}, 255,
       255, 255, true},
      {"made once, at its own size, tinted", 97, 61, {17, 40, 97, 61}, {}, 200, 90, 255, true},
      {"four times larger, grey, half faded in", 60, 45, {0, 0, kW, kH}, {}, 120, 120, 120, false, 128},
      {"by an uneven factor, nearly clear", 53, 41, {0, 0, kW, kH}, {}, 255, 255, 255, false, 9},
      {"cut by a clip, faded", 37, 29, {10, 5, 200, 160}, PixelRect{30, 20, 100, 90}, 250, 128, 7, false, 200},
      {"made once, enlarged, faded", 31, 23, {3, 7, 150, 110}, {}, 255, 255, 255, true, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint32_t> px(static_cast<size_t>(c.srcW) * c.srcH);
    // The channels step by 37, 91 and 1, so neighbouring pixels differ and a wrongly chosen source
    // pixel shows up. Pixel 1 is 0xFF255B01.
    for (size_t i = 0; i < px.size(); ++i)
      px[i] = 0xFF000000u | static_cast<std::uint32_t>((i * 37) % 256) << 16 |
              static_cast<std::uint32_t>((i * 91) % 256) << 8 | static_cast<std::uint32_t>(i % 256);
    std::shared_ptr<Texture> texture;
    if (c.madeOnce) {
      texture = Texture::FromPixels(c.srcW, c.srcH, px.data(), "picture");
      // Nothing calls SetOpaque on this path: the picture has to count as opaque from its pixels,
      // which all have alpha 255.
      ASSERT_TRUE(texture && texture->opaque());
    } else {
      texture = Texture::CreateDynamic(c.srcW, c.srcH, "backdrop");
      texture->SetOpaque(true);
      int stride = 0;
      std::uint32_t* rows = texture->WritablePixels(stride);
      ASSERT_NE(rows, nullptr);
      // The stride counts pixels and may differ from srcW, so the rows are copied one at a time.
      for (int y = 0; y < c.srcH; ++y)
        std::copy_n(&px[static_cast<size_t>(y) * c.srcW], c.srcW, rows + static_cast<size_t>(y) * stride);
      texture->MarkDirty();
    }

    std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(kW, kH);
    ASSERT_TRUE(backend && backend->BeginFrame());
    backend->Clear(FromBytes(30, 60, 90, 255));
    if (c.clip) backend->SetClip(&*c.clip);
    backend->DrawTexture(*texture, {0, 0, c.srcW, c.srcH}, c.dst, FromBytes(c.r, c.g, c.b, c.a), false,
                         false);
    std::vector<std::uint32_t> got;
    ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, got));

    rendertest::BareSoftwareRenderer bare(kW, kH);
    SDL_Renderer* renderer = bare.get();
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
    // For a rewritten picture the expected frame is first copied without a clip and cut
    // afterwards, so the pixels inside are those of the whole copy. A picture made once is copied
    // with SDL's clip set.
    const bool wholeThroughClip = c.clip && !c.madeOnce;
    if (c.clip && !wholeThroughClip) {
      const SDL_Rect r{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
      SDL_RenderSetClipRect(renderer, &r);
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.srcW, c.srcH);
    // SDL wants the row length in bytes, four for a pixel: 240 for a picture 60 wide.
    SDL_UpdateTexture(t, nullptr, px.data(), c.srcW * 4);
    // Needed for the faded cases: the alpha set below mixes with the frame only when the texture
    // blends.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(c.a));
    const SDL_FRect d{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    SDL_RenderCopyF(renderer, t, nullptr, &d);
    std::vector<std::uint32_t> expected = bare.Read();
    // Puts the clear colour back outside the clip. The right and bottom edges are exclusive: a
    // clip at x 30, 100 wide, keeps columns 30 to 129 and resets 130.
    if (wholeThroughClip)
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (x < c.clip->x || y < c.clip->y || x >= c.clip->x + c.clip->w || y >= c.clip->y + c.clip->h)
            expected[static_cast<size_t>(y) * kW + x] = 0xFF1E3C5Au;  // the clear colour
    SDL_DestroyTexture(t);

    rendertest::ExpectSamePixels(got, expected, kW);
  }
}

}  // namespace
}  // namespace engine
