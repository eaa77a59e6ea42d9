// Fonts: metrics that layout can rely on, glyph pictures made once, and a clear error when the
// font files are missing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"

using namespace engine;

namespace {

TEST(FontTest, MetricsScaleWithSizeAndBoldIsWider) {
  ASSERT_TRUE(Font::Available());
  const Font& small = Font::Get(20);
  const Font& big = Font::Get(40);
  EXPECT_TRUE(big.valid());
  EXPECT_GT(big.lineHeight(), big.ascent());
  EXPECT_NEAR(big.Measure("HELLO") / small.Measure("HELLO"), 2.0f, 0.15f);
  EXPECT_GT(Font::Get(40, true).Measure("HELLO"), big.Measure("HELLO"));
  EXPECT_EQ(&Font::Get(40.2f), &big);  // sizes are whole pixels
  EXPECT_FLOAT_EQ(big.Measure(""), 0);
  // A run's width is the sum of its advances, kerning included.
  EXPECT_FLOAT_EQ(big.Measure("AV"), big.Advance('A') + big.Advance('V', 'A'));
}

TEST(FontTest, DrawingTheSameTextAgainMakesNoNewPictures) {
  NullBackend backend;
  RenderContext ctx(backend);
  ctx.BeginFrame();
  const Font& font = Font::Get(37);
  ctx.DrawTextRun(font, "Cache me", {100, 100}, Color::White());
  const long long textures = Texture::createdCount(), glyphs = Font::glyphsRendered();
  for (int frame = 0; frame < 3; ++frame) {
    ctx.BeginFrame();
    ctx.DrawTextRun(font, "Cache me", {100, 100}, Color::White());
    ctx.DrawTextRun(font, "me Cache", {300, 100}, {1, 0, 0, 1});  // same letters, other colour
  }
  EXPECT_EQ(Texture::createdCount(), textures);
  EXPECT_EQ(Font::glyphsRendered(), glyphs);
  // 7 inked letters per run (the space has no picture).
  EXPECT_EQ(backend.Draws().size(), 14u);
}

TEST(FontTest, TextRunsAdvanceAsMeasuredAndSitOnTheBaseline) {
  NullBackend backend;
  RenderContext ctx(backend);
  ctx.BeginFrame();
  const Font& font = Font::Get(50);
  const float advance = ctx.DrawTextRun(font, "Tx", {200, 500}, Color::White());
  EXPECT_FLOAT_EQ(advance, font.Measure("Tx"));
  EXPECT_FLOAT_EQ(RenderContext::MeasureRun(font, "Tx", 100), 2 * font.Measure("Tx"));
  const auto d = backend.Draws();
  ASSERT_EQ(d.size(), 2u);
  // "T" stands on the baseline and reaches about a cap height above it.
  EXPECT_NEAR(d[0].designRect.y, 500, 1.5);
  EXPECT_GT(d[0].designRect.height, 30);
  EXPECT_NEAR(d[0].designRect.x, 200, 4);
}

TEST(FontTest, CharactersOutsideTheFontStillAdvance) {
  const Font& font = Font::Get(30);
  EXPECT_FALSE(font.HasGlyph(U'画'));
  EXPECT_GT(font.Measure("画线"), 0);
  // Broken UTF-8 decodes to replacement characters instead of reading past the end.
  size_t i = 0;
  const std::string bad = "\xE7\x94";
  EXPECT_EQ(NextCodePoint(bad, i), 0xFFFDu);
  EXPECT_EQ(i, bad.size());
}

TEST(FontTest, MissingFontFilesGiveOneClearErrorAndNoText) {
  LogCapture log;
  struct Restore {
    ~Restore() { Font::SetFontPaths("", ""); }
  } restore;
  Font::SetFontPaths("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf");
  std::string error;
  EXPECT_FALSE(Font::Available(&error));
  EXPECT_NE(error.find("apt-get install fonts-dejavu-core"), std::string::npos);
  const Font& font = Font::Get(30);
  EXPECT_FALSE(font.valid());
  EXPECT_GT(font.Measure("abc"), 0);  // layout still gets sizes
  EXPECT_TRUE(log.Contains("/nonexistent/DejaVuSans.ttf"));
  NullBackend backend;
  RenderContext ctx(backend);
  ctx.BeginFrame();
  ctx.DrawTextRun(font, "abc", {0, 0}, Color::White());
  EXPECT_TRUE(backend.Draws().empty());
  Font::SetFontPaths("", "");
  EXPECT_TRUE(Font::Get(30).valid());
}

}  // namespace
