// Translucent fills on the headless frame give the pixels SDL's own software fill gives for the
// same calls: large ones are blended by the engine straight into the frame, small ones by SDL, and
// both keep the order of what was drawn before and after them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

// Each case is drawn twice, by the headless backend and by a bare SDL software renderer, and the
// two ARGB arrays must then be equal word for word. Both paths clear to the same colour, set the
// optional clip, and run the fills in list order, because a translucent fill depends on what
// already lies under it.
constexpr int kW = 240, kH = 180;

Color FromBytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

struct Fill {
  OutRect rect;
  int r, g, b, a;
};

// The same steps through a bare software renderer on an RGB888 surface.
std::vector<std::uint32_t> ThroughSdl(const std::optional<PixelRect>& clip, const std::vector<Fill>& fills) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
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
    // At alpha 255 the colour simply replaces the pixels; anything lower is mixed with what is
    // there.
    SDL_SetRenderDrawBlendMode(renderer, f.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect r{f.rect.x, f.rect.y, f.rect.w, f.rect.h};
    SDL_RenderFillRectF(renderer, &r);
  }
  std::vector<std::uint32_t> out(static_cast<size_t>(kW) * kH);
  // Reading flushes the queued fills into the surface first. The pitch is in bytes: 240 * 4 = 960
  // for each row.
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
  // The renderer draws into the surface's memory, so it has to go before the surface does.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

TEST(FrameFillTest, TranslucentFillsMatchTheSoftwareRenderersOwn) {
  struct Case {
    const char* what;
    std::optional<PixelRect> clip;
    std::vector<Fill> fills;
  };
  // The oversized fill spans x -50.5 to 289.5 and y -20 to 220, so all four sides of the 240 x 180
  // frame cut it. The missed clip ends at 20 while its fill begins at 100, so the clear colour
  // must survive everywhere.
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
    if (c.clip) backend->SetClip(&*c.clip);
    for (const Fill& f : c.fills) backend->FillRect(f.rect, FromBytes(f.r, f.g, f.b, f.a));
    std::vector<std::uint32_t> got;
    ASSERT_TRUE(backend->ReadPixels({0, 0, kW, kH}, got));
    const std::vector<std::uint32_t> expected = ThroughSdl(c.clip, c.fills);
    // One past the end stands for "no difference", and the message tests for it before indexing.
    size_t differ = 0, first = got.size();
    for (size_t i = 0; i < got.size(); ++i)
      if (got[i] != expected[i] && differ++ == 0) first = i;
    // The index is row by row, so 485 would be reported as (5, 2).
    EXPECT_EQ(differ, 0u) << "first at (" << first % kW << ", " << first / kW << "): " << std::hex
                          << (first < got.size() ? got[first] : 0) << " against "
                          << (first < got.size() ? expected[first] : 0);
  }
}

}  // namespace
}  // namespace engine
