// A frame that changes a small part of the screen is drawn there alone, over the frame the backend
// kept. The truth is the same frames drawn in full: after every frame, each pixel must match.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct Pictures;
using Scene = std::function<void(RenderContext&, const Pictures&)>;

std::shared_ptr<Texture> Checker(int size, std::uint32_t a, std::uint32_t b, bool opaque) {
  std::vector<std::uint32_t> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) px[static_cast<size_t>(y) * size + x] = ((x / 4 + y / 4) % 2) ? a : b;
  auto t = Texture::FromPixels(size, size, px.data(), "checker");
  t->SetOpaque(opaque);
  return t;
}

struct Pictures {
  std::shared_ptr<Texture> checker = Checker(64, 0xFF20A040u, 0xFFF0F0F0u, true);
  std::shared_ptr<Texture> glass = Checker(32, 0x80FF0000u, 0x400000FFu, false);
};

// Design-pixel quad corners of a rect (lower-left origin, y up).
std::array<Vector2, 4> Quad(float x, float y, float w, float h) {
  return {Vector2{x, y}, Vector2{x, y + h}, Vector2{x + w, y + h}, Vector2{x + w, y}};
}

class FrameDamageTest : public ::testing::Test {
 protected:
  // What every frame has: a background, a picture drawn scaled and tinted (ready-scaled from the
  // second frame on), a turned panel and a line of text; `middle` is drawn after them, then a
  // translucent shade over the whole screen and a panel on it.
  static void Base(RenderContext& ctx, const Pictures& p, const Scene& middle) {
    ctx.FillRect({0, 0, 1080, 1920}, Color{0.2f, 0.3f, 0.5f, 1});
    ctx.FillRect({60, 1200, 500, 300}, Color{0.9f, 0.8f, 0.3f, 1});
    const auto q = Quad(600, 1300, 300, 300);
    ctx.DrawQuad(p.checker.get(), q.data(), {}, Color{1, 0.7f, 0.7f, 1});
    const Vector2 turned[4] = {{200, 400}, {120, 700}, {420, 780}, {500, 480}};
    ctx.DrawQuad(p.glass.get(), turned, {}, Color::White());
    if (Font::Available()) ctx.DrawTextRun(Font::Get(48), "Level 12", {560, 1000}, Color::White());
    middle(ctx, p);
    ctx.FillRect({0, 0, 1080, 1920}, Color{0, 0, 0, 0.45f});
    ctx.FillRect({300, 100, 480, 160}, Color{1, 1, 1, 0.6f});
  }

  // Draws the frames on a backend that keeps its frame, then on one drawn in full every frame
  // (one after the other: glyph pictures are uploaded anew when another renderer draws them),
  // and compares them after each frame.
  void Compare(const std::vector<Scene>& frames) {
    auto kept = CreateHeadlessBackend(540, 960);
    auto full = CreateHeadlessBackend(540, 960);
    ASSERT_TRUE(kept && full);
    auto run = [&](RenderBackend& backend, bool skip) {
      RenderContext ctx(backend);
      ctx.SetSkipUnchangedFrames(skip);
      const Pictures pictures;
      std::vector<std::vector<std::uint32_t>> shown(frames.size());
      for (size_t f = 0; f < frames.size(); ++f) {
        EXPECT_TRUE(ctx.BeginFrame(Color::Black()));
        Base(ctx, pictures, frames[f]);
        ctx.EndFrame();
        EXPECT_TRUE(backend.ReadPixels({0, 0, 540, 960}, shown[f]));
      }
      return shown;
    };
    const auto a = run(*kept, true), b = run(*full, false);
    for (size_t f = 0; f < frames.size(); ++f) {
      int differ = 0, first = -1;
      for (size_t i = 0; i < a[f].size() && i < b[f].size(); ++i)
        if ((a[f][i] & 0xFFFFFF) != (b[f][i] & 0xFFFFFF)) {
          if (first < 0) first = static_cast<int>(i);
          ++differ;
        }
      EXPECT_EQ(differ, 0) << "frame " << f << ", first at x " << first % 540 << " y " << first / 540;
    }
  }
};

TEST_F(FrameDamageTest, APartDrawnAloneMatchesTheFrameDrawnInFull) {
  auto sprite = [](float x, float y, float size = 64) {
    return [x, y, size](RenderContext& ctx, const Pictures& p) {
      const auto q = Quad(x, y, size, size);
      ctx.DrawQuad(p.checker.get(), q.data(), {}, Color::White());
    };
  };
  auto fill = [](float x, float y, float w, float h, Color c) {
    return [=](RenderContext& ctx, const Pictures&) { ctx.FillRect({x, y, w, h}, c); };
  };
  auto clipped = [](float clipY) {
    return [=](RenderContext& ctx, const Pictures&) {
      ctx.PushClip({100, clipY, 400, 200});
      ctx.FillRect({0, 0, 1080, 1920}, Color{0.1f, 0.9f, 0.2f, 0.7f});
      ctx.PopClip();
    };
  };
  auto text = [](const char* s) {
    return [=](RenderContext& ctx, const Pictures&) {
      if (Font::Available()) ctx.DrawTextRun(Font::Get(40), s, {700, 1700}, Color{1, 0.9f, 0.2f, 1});
    };
  };
  auto both = [](Scene x, Scene y) {
    return [=](RenderContext& ctx, const Pictures& p) {
      x(ctx, p);
      y(ctx, p);
    };
  };
  auto none = [](RenderContext&, const Pictures&) {};
  auto backdrop = [](Color under) {
    return [under](RenderContext& ctx, const Pictures&) {
      ctx.FillRect({200, 900, 300, 300}, under);
      Texture& blurred = ctx.CaptureBackdrop(2);
      const auto q = Quad(100, 800, 600, 500);
      ctx.DrawQuad(&blurred, q.data(), RenderContext::BackdropUv({100, 800, 600, 500}), Color::White());
    };
  };
  const Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.2f, 0.9f, 1};
  const Color pinkHalf{1, 0.4f, 0.6f, 0.5f}, tealHalf{0.1f, 0.8f, 0.8f, 0.5f};
  struct Case {
    const char* what;
    Scene a, b;
  };
  const Case cases[] = {
      {"a picture moved", sprite(100, 1500), sprite(130, 1520)},
      {"a picture scaled anew", sprite(100, 1500, 64), sprite(100, 1500, 80)},
      {"a fill's colour changed under the shade", fill(700, 300, 120, 120, red), fill(700, 300, 120, 120, blue)},
      {"a clip moved", clipped(1000), clipped(1050)},
      {"a text changed", text("1200"), text("1300")},
      {"an element removed", sprite(800, 600), none},
      {"an element added", none, sprite(800, 600)},
      {"two swapped in order", both(fill(400, 500, 200, 200, pinkHalf), fill(450, 550, 200, 200, tealHalf)),
       both(fill(450, 550, 200, 200, tealHalf), fill(400, 500, 200, 200, pinkHalf))},
      {"something under a backdrop changed", backdrop(red), backdrop(blue)},
      {"two far-apart changes", both(fill(20, 20, 60, 60, red), fill(1000, 1840, 60, 60, red)),
       both(fill(20, 20, 60, 60, blue), fill(1000, 1840, 60, 60, blue))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Settled on the first, then the change, then the second kept.
    Compare({c.a, c.a, c.a, c.b, c.b, c.b});
  }
}

}  // namespace
}  // namespace engine
