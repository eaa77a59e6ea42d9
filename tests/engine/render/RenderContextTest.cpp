// The drawing API against the recording null backend (output = design size): which backend
// call each drawing call becomes and where it lands, in design pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeFactory.h"

using namespace engine;

namespace {

// Every test gets its own backend and context with a frame already begun, issues drawing calls,
// then reads back what the backend recorded. Draws() leaves out the Clear and Clip records that
// BeginFrame makes, so a test can expect it to be empty without clearing first; records() shows
// them too.
class RenderContextTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test draws outside a begun frame.
  void SetUp() override { ASSERT_TRUE(ctx.BeginFrame()); }
  std::vector<DrawRecord> Draws() const { return backend.Draws(); }
  // Compares within a hundredth of a pixel, since the rectangles come out of float arithmetic.
  // Pass the case's name as what in table-driven tests, or a failure won't say which row broke.
  static void ExpectRect(const Rect& got, const Rect& want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.width, want.width, 0.01) << what;
    EXPECT_NEAR(got.height, want.height, 0.01) << what;
  }

  // Must stay declared above ctx: members are built in declaration order, and ctx is constructed
  // from this backend.
  NullBackend backend;
  RenderContext ctx{backend};
};

TEST_F(RenderContextTest, BeginFrameClearsAndClipsToTheDesignScreen) {
  const auto& r = backend.records();
  ASSERT_GE(r.size(), 2u);
  EXPECT_TRUE(
      std::any_of(r.begin(), r.end(), [](const DrawRecord& d) { return d.type == DrawRecord::Type::Clear; }));
  // The clip has to be the last record, so it is in force before the first drawing call.
  EXPECT_EQ(r.back().type, DrawRecord::Type::Clip);
  ExpectRect(r.back().designRect, {0, 0, 1080, 1920});
}

TEST_F(RenderContextTest, UprightPicturesAreRectangleCopiesAndTurnedOnesAreTriangles) {
  auto sprite = ShapeFactory::Circle(64);
  ctx.DrawSprite(*sprite, {100, 200, 64, 64}, {}, Color::White());
  // The rectangle is centred on the origin, so the rotation turns the sprite about its own middle
  // before the translation moves that middle to (500, 500).
  ctx.DrawSprite(*sprite, {-32, -32, 64, 64}, Affine2::Translation({500, 500}) * Affine2::Rotation(30),
                 Color::White());
  // Mirroring alone is enough to leave the rectangle copy path: the transform is still upright,
  // yet the third record below is geometry.
  ctx.DrawSprite(*sprite, {100, 200, 64, 64}, {}, Color::White(), true);  // mirrored
  ctx.DrawSprite(*sprite, {100, 200, 64, 64}, {}, Color::Clear());        // invisible: nothing
  const auto d = Draws();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].type, DrawRecord::Type::Texture);
  ExpectRect(d[0].designRect, {100, 200, 64, 64});
  EXPECT_EQ(d[1].type, DrawRecord::Type::Geometry);
  EXPECT_EQ(d[1].vertexCount, 4);
  EXPECT_EQ(d[2].type, DrawRecord::Type::Geometry);
}

TEST_F(RenderContextTest, SlicedSpritesKeepTheirCorners) {
  auto rounded = ShapeFactory::RoundedRect(20);  // border 20 on every side
  struct Case {
    const char* what;
    Rect rect;
    bool fillCenter;
    // A sliced sprite is a 3 x 3 grid: 9 pieces, or 8 without the centre. At 30 wide the two 20 px
    // borders don't fit, so each shrinks to 15, the middle column vanishes and 2 x 3 = 6 remain.
    size_t pieces;
    // Width of the corner piece only. Its height stays 20 in every case, because 100 is taller
    // than both borders together.
    float cornerSize;
  } cases[] = {
      {"large", {0, 0, 300, 100}, true, 9, 20},
      {"hollow", {0, 0, 300, 100}, false, 8, 20},
      {"narrower than both borders", {0, 0, 30, 100}, true, 6, 15},  // no middle column
  };
  for (const auto& c : cases) {
    backend.ClearRecords();
    ctx.DrawSliced(*rounded, c.rect, {}, Color::White(), 1, c.fillCenter);
    const auto d = Draws();
    EXPECT_EQ(d.size(), c.pieces) << c.what;
    // The count above is a non-fatal check, so this one has to stop the test before front() is
    // called on an empty list.
    ASSERT_FALSE(d.empty());
    ExpectRect(d.front().designRect, {0, 0, c.cornerSize, 20}, c.what);  // lower-left corner first
  }
}

// Placed or scaled off the pixel grid, a sliced panel's pieces still meet exactly on whole output
// pixels (no seam between them); turned, it is one mesh whose pieces share their corners.
TEST_F(RenderContextTest, SlicedPiecesMeetWithoutSeams) {
  auto rounded = ShapeFactory::RoundedRect(20);
  struct Case {
    const char* what;
    Rect rect;
    Affine2 xf;
  } cases[] = {
      {"fractional place and size", {100.3f, 200.6f, 300.45f, 90.7f}, {}},
      {"scaled by a fraction",
       {-150, -45, 300, 90},
       Affine2::Translation({540.5f, 960.25f}) * Affine2::Scaling({0.913f, 0.913f})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    backend.ClearRecords();
    ctx.DrawSliced(*rounded, c.rect, c.xf, Color::White());
    const auto d = Draws();
    ASSERT_EQ(d.size(), 9u);
    // rect is in output pixels, which equal design pixels here. In the scaled case the left edge
    // would fall at 540.5 - 0.913 * 150 = 403.55, so whole numbers appear only if the pieces are
    // snapped.
    for (const DrawRecord& r : d) {
      EXPECT_EQ(r.rect.x, std::round(r.rect.x));
      EXPECT_EQ(r.rect.y, std::round(r.rect.y));
      EXPECT_EQ(r.rect.w, std::round(r.rect.w));
      EXPECT_EQ(r.rect.h, std::round(r.rect.h));
    }
    // Pieces arrive row by row, three to a row. The comparison is exact, with no tolerance,
    // because a gap or overlap of any size would be a seam.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 2; ++col) {
        const OutRect& a = d[row * 3 + col].rect;
        const OutRect& b = d[row * 3 + col + 1].rect;
        EXPECT_EQ(a.x + a.w, b.x) << "row " << row << ", column " << col;
        EXPECT_EQ(a.y, b.y);
      }
  }
  backend.ClearRecords();
  ctx.DrawSliced(*rounded, {-150, -45, 300, 90}, Affine2::Translation({540, 960}) * Affine2::Rotation(12),
                 Color::White());
  const auto turned = Draws();
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0].type, DrawRecord::Type::Geometry);
  // Nine pieces sharing corners need a 4 x 4 grid of vertices; drawn as separate quads they would
  // need 36.
  EXPECT_EQ(turned[0].vertexCount, 16);
}

TEST_F(RenderContextTest, FillsShowTheirAmount) {
  auto white = ShapeFactory::White();
  struct Case {
    const char* what;
    FillMethod method;
    float amount;
    // The meaning depends on the method: 0 is left or bottom and 1 is right or top for the
    // straight fills, while the radial fill starts at the bottom for 0 and at the top for 2.
    int origin;
    // With y pointing up and the centre at (200, 100), a clockwise quarter from the top covers the
    // upper right, {200, 100, 200, 100}; a clockwise half from the bottom covers the left side.
    Rect expected;  // bounding box
  } cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0.25f, 0, {0, 0, 100, 200}},
      {"horizontal from the right", FillMethod::Horizontal, 0.25f, 1, {300, 0, 100, 200}},
      {"vertical from the bottom", FillMethod::Vertical, 0.5f, 0, {0, 0, 400, 100}},
      {"vertical from the top", FillMethod::Vertical, 0.5f, 1, {0, 100, 400, 100}},
      {"radial quarter from the top, clockwise", FillMethod::Radial360, 0.25f, 2, {200, 100, 200, 100}},
      {"radial half from the bottom, clockwise", FillMethod::Radial360, 0.5f, 0, {0, 0, 200, 200}},
      {"full", FillMethod::Radial360, 1.0f, 0, {0, 0, 400, 200}},
      {"over full is full", FillMethod::Horizontal, 7.0f, 0, {0, 0, 400, 200}},
  };
  for (const auto& c : cases) {
    backend.ClearRecords();
    ctx.DrawFilled(white.get(), {0, 0, 400, 200}, {}, Color::White(), c.method, c.amount, c.origin);
    const auto d = Draws();
    ASSERT_EQ(d.size(), 1u) << c.what;
    ExpectRect(d[0].designRect, c.expected, c.what);
  }
  // An amount of zero or below gives no draw call at all, not an empty one.
  backend.ClearRecords();
  ctx.DrawFilled(white.get(), {0, 0, 400, 200}, {}, Color::White(), FillMethod::Radial360, 0);
  ctx.DrawFilled(white.get(), {0, 0, 400, 200}, {}, Color::White(), FillMethod::Horizontal, -1);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(RenderContextTest, ClipsNestAsIntersections) {
  ctx.PushClip({100, 100, 500, 500});
  ctx.PushClip({400, 50, 500, 300});
  // Across, 100..600 meets 400..900 in 400..600; upwards, 100..600 meets 50..350 in 100..350. That
  // leaves 200 x 250 at (400, 100).
  ExpectRect(backend.records().back().designRect, {400, 100, 200, 250});
  // Popping sends the restored clip to the backend as a new record, which is why back() shows the
  // outer rectangle again.
  ctx.PopClip();
  ExpectRect(backend.records().back().designRect, {100, 100, 500, 500});
  ctx.PopClip();
  ctx.PopClip();  // one pop too many keeps the screen's clip
  ExpectRect(backend.records().back().designRect, {0, 0, 1080, 1920});
}

TEST_F(RenderContextTest, ViewMapsCurrentCoordinatesToDesignPixels) {
  // The map scales by 100 and then moves by (540, 960), so the corner (-1, -1) lands at (440, 860)
  // and 2 units become 200 pixels.
  ctx.SetView(Affine2{100, 0, 0, 100, 540, 960});  // the main camera's world-to-screen map
  ctx.FillRect({-1, -1, 2, 2}, Color::White());
  const auto d = Draws();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].type, DrawRecord::Type::FillRect);
  ExpectRect(d[0].designRect, {440, 860, 200, 200});
}

TEST_F(RenderContextTest, PolylinesAreOneTriangleDrawWithTheirWidth) {
  const Vector2 pts[] = {{100, 100}, {500, 100}, {500, 400}};
  ctx.DrawPolyline(pts, 20, 20, Color::White(), Color::White());
  auto d = Draws();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].type, DrawRecord::Type::Geometry);
  // Half the width, 10, is added to each side of the path but not beyond its ends: x runs from 100
  // to 510 and y from 90 to 400.
  ExpectRect(d[0].designRect, {100, 90, 410, 310});  // mitred corner reaches (510, 90)
  // Degenerate input draws nothing: too few distinct points, or invisible colours.
  backend.ClearRecords();
  const Vector2 same[] = {{5, 5}, {5, 5}};
  ctx.DrawPolyline(same, 10, 10, Color::White(), Color::White());
  ctx.DrawLine({0, 0}, {100, 0}, 10, 10, Color::Clear(), Color::Clear());
  EXPECT_TRUE(Draws().empty());
}

TEST_F(RenderContextTest, GeometryWithABadIndexIsRefused) {
  const Vertex v[3] = {
      {{0, 0}, Color::White(), {0, 0}}, {{10, 0}, Color::White(), {1, 0}}, {{0, 10}, Color::White(), {0, 1}}};
  // Index 3 is one past the last of the three vertices. The whole draw is dropped, and the valid
  // call after it still goes through.
  const int bad[3] = {0, 1, 3};
  ctx.DrawGeometry(nullptr, v, bad);
  EXPECT_TRUE(Draws().empty());
  const int good[3] = {0, 1, 2};
  ctx.DrawGeometry(nullptr, v, good);
  EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(RenderContextTest, DegenerateTransformsDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto sprite = ShapeFactory::Circle(32);
  // Covers a NaN in the scale, a NaN in the offset, and a finite scale so large that 10 units
  // become 1e10 pixels, which a check for NaN alone would let through.
  const Affine2 broken[] = {Affine2{nan, 0, 0, 1, 0, 0}, Affine2::Scaling({1e9f, 1e9f}),
                            Affine2::Translation({nan, 0})};
  for (const Affine2& xf : broken) {
    ctx.DrawSprite(*sprite, {0, 0, 10, 10}, xf, Color::White());
    ctx.DrawSliced(*ShapeFactory::RoundedRect(8), {0, 0, 100, 100}, xf, Color::White());
    ctx.DrawFilled(sprite.get(), {0, 0, 10, 10}, xf, Color::White(), FillMethod::Radial360, 0.3f);
    ctx.DrawTextRun(Font::Get(30), "abc", {0, 0}, Color::White(), xf);
    // DrawPolyline is given no transform here, so the points are put through the broken one by
    // hand.
    const Vector2 pts[] = {xf.Apply({0, 0}), xf.Apply({10, 10})};
    ctx.DrawPolyline(pts, 2, 2, Color::White(), Color::White());
  }
  EXPECT_TRUE(Draws().empty());
  // A clip that can't be worked out hides everything instead of being ignored. It still takes its
  // place on the stack, so the matching PopClip brings drawing back.
  ctx.PushClip({0, 0, 10, 10}, broken[0]);
  ctx.FillRect({0, 0, 10, 10}, Color::White());
  EXPECT_TRUE(Draws().empty());
  ctx.PopClip();
  ctx.FillRect({0, 0, 10, 10}, Color::White());
  EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(RenderContextTest, CornersMapRectanglesOntoParallelograms) {
  const Rect local{-50, -25, 100, 50};
  // The three points are the images of the lower-left, upper-left and lower-right corners, in that
  // order. The upper-right one follows from them: (110, 20) + (10, 70) - (10, 20) = (110, 70),
  // which b checks.
  const Affine2 m = Affine2::FromCorners(local, {10, 20}, {10, 70}, {110, 20});
  const Vector2 a = m.Apply({-50, -25}), b = m.Apply({50, 25});
  EXPECT_NEAR(a.x, 10, 1e-4);
  EXPECT_NEAR(a.y, 20, 1e-4);
  EXPECT_NEAR(b.x, 110, 1e-4);
  EXPECT_NEAR(b.y, 70, 1e-4);
  const Vector2 back = m.Inverse().Apply(b);
  EXPECT_NEAR(back.x, 50, 1e-4);
  EXPECT_NEAR(back.y, 25, 1e-4);
}

}  // namespace
