// Shapes made at start: coverage where the shape is, none where it is not, soft edges, cached.
#include <gtest/gtest.h>

#include "engine/render/ShapeFactory.h"

using namespace engine;

namespace {

// Coverage is kept in the alpha channel, so this one value tells whether a point is inside a
// shape.
float Alpha(const SpritePtr& s, int x, int y) { return s->texture()->GetPixel(x, y).a; }

TEST(ShapeFactoryTest, ShapesAreOpaqueInsideAndClearOutside) {
  // The points are texture pixels. In the ring, x = 3 on the middle row falls inside the 8-pixel
  // band, while the centre (32, 32) is in the hole.
  struct Case {
    const char* what;
    SpritePtr sprite;
    int inX, inY;    // a point inside the shape
    int outX, outY;  // a point outside it
  } cases[] = {
      {"circle", ShapeFactory::Circle(64), 32, 32, 0, 0},
      {"ring band vs hole", ShapeFactory::Ring(64, 8), 3, 32, 32, 32},
      {"rounded rect centre vs corner", ShapeFactory::RoundedRect(16), 17, 17, 0, 0},
      {"shadow centre vs corner", ShapeFactory::SoftShadow(8, 16), 25, 25, 0, 0},
      {"soft circle", ShapeFactory::SoftCircle(32), 16, 16, 0, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.sprite) << c.what;
    EXPECT_GT(Alpha(c.sprite, c.inX, c.inY), 0.95f) << c.what;
    EXPECT_LT(Alpha(c.sprite, c.outX, c.outY), 0.05f) << c.what;
    const Color centre = c.sprite->texture()->GetPixel(c.inX, c.inY);
    // Tinting multiplies, so a channel of 1.0 takes the tint's value unchanged.
    EXPECT_EQ(centre.r, 1.0f) << c.what << ": white, for tinting";
  }
}

// Each shape reaches all four sides alike, odd sizes (with a middle row and column) included.
TEST(ShapeFactoryTest, ShapesAreAlikeOnAllFourSides) {
  const struct {
    const char* what;
    SpritePtr sprite;
  } cases[] = {
      {"odd circle", ShapeFactory::Circle(63)},   {"even circle", ShapeFactory::Circle(64)},
      {"odd ring", ShapeFactory::Ring(51, 6)},    {"rounded rect", ShapeFactory::RoundedRect(7)},
      {"shadow", ShapeFactory::SoftShadow(5, 9)}, {"soft circle", ShapeFactory::SoftCircle(33)},
  };
  for (const auto& c : cases) {
    const int w = c.sprite->texture()->width(), h = c.sprite->texture()->height();
    // Column x mirrors column w - 1 - x, so 1 pairs with w - 2. Both are read on the same row,
    // which keeps the comparison fair for even sizes that have no middle row.
    const float left = Alpha(c.sprite, 1, h / 2), right = Alpha(c.sprite, w - 2, h / 2);
    const float bottom = Alpha(c.sprite, w / 2, h - 2), top = Alpha(c.sprite, w / 2, 1);
    EXPECT_FLOAT_EQ(left, right) << c.what;
    EXPECT_FLOAT_EQ(top, bottom) << c.what;
    // Across the two axes a difference of one 8-bit alpha step is allowed.
    EXPECT_NEAR(left, top, 1.0f / 255) << c.what;
    // An off-axis point and its half-turn partner, (w - 1 - 3, h - 1 - 5); in the 63-pixel circle
    // (3, 5) pairs with (59, 57).
    EXPECT_FLOAT_EQ(Alpha(c.sprite, 3, 5), Alpha(c.sprite, w - 4, h - 6)) << c.what;
  }
}

TEST(ShapeFactoryTest, EdgesAreAntiAliased) {
  auto circle = ShapeFactory::Circle(64);
  // Around the rim (about 200 pixels long) the alpha passes through in-between values.
  int partial = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float a = Alpha(circle, x, y);
      if (a > 0.05f && a < 0.95f) ++partial;
    }
  // A rim of 2 * pi * 32, about 201 pixels, should be one or two pixels soft. Fewer than 100
  // partial pixels means hard steps, and 400 or more means a blurred edge.
  EXPECT_GT(partial, 100);
  EXPECT_LT(partial, 400);
}

TEST(ShapeFactoryTest, RoundedRectsAndShadowsAreSlicedByTheirCornerSize) {
  auto r = ShapeFactory::RoundedRect(24);
  EXPECT_EQ(r->border(), Vector4(24, 24, 24, 24));
  // Two corners of 24 and a middle of 2 pixels that slicing can stretch.
  EXPECT_EQ(r->texture()->width(), 50);
  auto s = ShapeFactory::SoftShadow(10, 20);
  // The border covers the corner and the blur together, 10 + 20, so stretching never distorts the
  // soft edge.
  EXPECT_EQ(s->border(), Vector4(30, 30, 30, 30));
  EXPECT_FALSE(ShapeFactory::Circle(10)->hasBorder());
}

TEST(ShapeFactoryTest, TheSameShapeIsMadeOnce) {
  auto a = ShapeFactory::Circle(48);
  // Read after the first circle exists, so any rise would come from the second request.
  const long long made = Texture::createdCount();
  auto b = ShapeFactory::Circle(48);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Texture::createdCount(), made);
  // The size is part of what identifies a cached shape.
  EXPECT_NE(ShapeFactory::Circle(49), a);
}

}  // namespace
