// Fonts: metrics that layout can rely on, glyph pictures made once, and a clear error when the
// font files are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphBudget.h"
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

// What the game's text has always measured and looked like (DejaVu Sans hinted to whole pixels, at
// 72 dpi so a point is a pixel): a wrong size mode, hinting or rounding moves text on every page.
struct MetricsCase {
  int size;
  bool bold;
  float ascent, descent, lineHeight;
  float advanceA, advanceW, advanceSpace;
};

TEST(FontTest, MetricsAndAdvancesInWholePixels) {
  const MetricsCase cases[] = {
      {13, false, 13, 3, 16, 9, 13, 4},     {40, false, 38, 9, 47, 27, 40, 13},
      {90, false, 84, 21, 105, 62, 89, 29}, {13, true, 13, 3, 16, 10, 14, 5},
      {40, true, 38, 9, 47, 31, 44, 14},    {90, true, 84, 21, 105, 70, 99, 31},
  };
  for (const MetricsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << (c.bold ? " bold" : " regular"));
    const Font& font = Font::Get(static_cast<float>(c.size), c.bold);
    ASSERT_TRUE(font.valid());
    EXPECT_EQ(font.ascent(), c.ascent);
    EXPECT_EQ(font.descent(), c.descent);
    EXPECT_EQ(font.lineHeight(), c.lineHeight);
    EXPECT_EQ(font.Advance('A'), c.advanceA);
    EXPECT_EQ(font.Advance('W'), c.advanceW);
    EXPECT_EQ(font.Advance(' '), c.advanceSpace);
    // A character the font lacks advances by its box glyph.
    EXPECT_GT(font.Advance(U'画'), 0);
  }
}

struct KerningCase {
  int size;
  bool bold;
  char32_t prev, cp;
  float kerning;
};

TEST(FontTest, KerningPairsInWholePixels) {
  const KerningCase cases[] = {
      {13, false, 'T', 'o', -1},  {40, false, 'T', 'o', -7},  {90, false, 'T', 'o', -15},
      {40, false, 'A', 'V', -3},  {90, false, 'L', 'T', -12}, {90, false, 'Y', '.', -18},
      {40, false, 'A', 'A', 1},   {90, false, 'A', 'A', 3},   {13, false, 'A', 'o', 0},
      {13, true, 'Y', '.', -1},   {40, true, 'T', 'o', -5},   {40, true, 'A', '.', 1},
      {90, true, 'P', 'y', 2},    {90, true, 'L', 'T', -15},  {40, false, 'A', 'o', -1},
      {40, false, 'T', U'画', 0},
  };
  for (const KerningCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << (c.bold ? " bold " : " regular ")
                                    << static_cast<char>(c.prev) << " then U+" << std::hex
                                    << static_cast<unsigned>(c.cp));
    const Font& font = Font::Get(static_cast<float>(c.size), c.bold);
    EXPECT_EQ(font.Kerning(c.prev, c.cp), c.kerning);
    EXPECT_EQ(font.Advance(c.cp, c.prev), font.Advance(c.cp) + c.kerning);
  }
}

struct GlyphCase {
  int size;
  bool bold;
  int pixelSize;  // drawn at another pixel size than the font's own when the output is scaled
  char32_t cp;
  float offsetX, top, advance;
  int width, height;  // 0 x 0: no picture
  long coverage;      // sum of alpha over the picture
};

TEST(FontTest, GlyphPicturesSitAndInkAsAlways) {
  const GlyphCase cases[] = {
      {13, false, 13, 'A', 0, 9, 9, 9, 9, 5938},
      {13, true, 6, 'W', 0, 4, 7, 7, 4, 3614},
      {40, false, 20, 'g', 1, 11, 13, 10, 15, 19684},  // below the baseline
      {40, false, 40, 'j', -1, 30, 11, 9, 38, 33941},  // left of the pen
      {40, true, 40, '1', 4, 29, 28, 22, 29, 78229},
      {40, false, 40, U'画', 2, 28, 24, 20, 35, 55740},  // not in the font: the box glyph
      {90, false, 45, 'Q', 2, 34, 35, 31, 40, 100641},
      {90, true, 90, U'É', 8, 83, 61, 47, 83, 600332},  // above the capitals
      {90, true, 90, 'j', -3, 68, 31, 27, 87, 338159},
      {20, false, 10, 'Y', 0, 7, 6, 7, 7, 2700},   // rasterised with a blank column at the right
      {20, false, 10, U'¤', 0, 6, 6, 6, 6, 3547},  // and with a blank row on top
      {13, false, 13, ' ', 0, 0, 4, 0, 0, 0},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << (c.bold ? " bold" : " regular") << " at " << c.pixelSize
                                    << " px, U+" << std::hex << static_cast<unsigned>(c.cp));
    const Glyph& g = Font::Get(static_cast<float>(c.size), c.bold).GlyphAt(c.cp, c.pixelSize);
    EXPECT_EQ(g.offsetX, c.offsetX);
    EXPECT_EQ(g.top, c.top);
    EXPECT_EQ(g.advance, c.advance);
    if (c.width == 0) {
      EXPECT_EQ(g.texture, nullptr);
      continue;
    }
    ASSERT_NE(g.texture, nullptr);
    const pixels::PixelView view = g.texture->pixelView();
    EXPECT_EQ(view.width, c.width);
    EXPECT_EQ(view.height, c.height);
    long coverage = 0;
    bool white = true, inkedEdges[4] = {};
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x) {
        const std::uint32_t p = view.At(x, y);
        coverage += p >> 24;
        white = white && (p & 0xFFFFFFu) == 0xFFFFFFu;
        if (p >> 24) {
          inkedEdges[0] |= x == 0;
          inkedEdges[1] |= x == view.width - 1;
          inkedEdges[2] |= y == 0;
          inkedEdges[3] |= y == view.height - 1;
        }
      }
    // Rounding inside the rasteriser may move a few levels, nothing more.
    EXPECT_NEAR(coverage, c.coverage, c.coverage / 100);
    EXPECT_TRUE(white) << "glyphs are white; the colour comes from the draw";
    for (bool inked : inkedEdges) EXPECT_TRUE(inked) << "the picture is cut to the inked box";
  }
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

// Text scaled in and out is drawn at ever new pixel sizes: the pictures kept stay within the
// budget, the least recently drawn go first, and the text still draws whole.
TEST(FontTest, GlyphPicturesStayWithinTheirBudgetDroppingTheLeastRecentlyDrawn) {
  constexpr size_t kBudget = 256 << 10;
  Engine withBudget;
  withBudget.Service<GlyphBudget>().bytes = kBudget;
  Font::ClearCache();
  NullBackend backend;
  RenderContext ctx(backend);
  const Font& font = Font::Get(30);
  const auto draw = [&](float size) {
    ctx.BeginFrame();
    ctx.DrawTextRun(font, "LEVEL", {100, 100}, Color::White(), Affine2{}, size);
    return backend.Draws().size();
  };
  draw(30);
  size_t largest = 0;
  for (int size = 20; size <= 140; ++size) {
    EXPECT_EQ(draw(static_cast<float>(size)), 5u) << size;
    largest = std::max(largest, Font::glyphPictureBytes());
    // The size drawn most often stays: drawing it again makes no picture.
    const long long made = Font::glyphsRendered();
    EXPECT_EQ(draw(30), 5u);
    EXPECT_EQ(Font::glyphsRendered(), made) << size;
  }
  EXPECT_LE(largest, kBudget);
  EXPECT_GT(largest, kBudget / 2) << "the budget is used, not emptied";
  // The first sizes went long ago; they are made again when drawn.
  const long long made = Font::glyphsRendered();
  EXPECT_EQ(draw(21), 5u);
  EXPECT_EQ(Font::glyphsRendered(), made + 3);  // L, E and V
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

// Font files that are missing, empty or not fonts: one error line that names the file and says how
// to mend it, however many sizes are asked for; layout still gets sizes and text draws nothing.
struct BadFontCase {
  const char* name;
  std::string regular, bold;  // paths handed to the font
  const char* errorNames;     // the file the error line names
  const char* errorAdvice;
  bool boldStillDraws;
};

TEST(FontTest, BadFontFilesGiveOneClearErrorAndNoText) {
  const std::string dir = testing::TempDir();
  const std::string notFont = dir + "/font_test_not_a_font.ttf", empty = dir + "/font_test_empty.ttf";
  std::ofstream(notFont) << "this is a text file, not a font\n";
  std::ofstream{empty};
  struct Restore {
    ~Restore() { Font::SetFontPaths("", ""); }
  } restore;
  const BadFontCase cases[] = {
      {"missing", "/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf",
       "/nonexistent/DejaVuSans.ttf", "apt-get install fonts-dejavu-core", false},
      {"not a font", notFont, "", notFont.c_str(), "apt-get install --reinstall fonts-dejavu-core", true},
      {"empty", empty, "", empty.c_str(), "apt-get install --reinstall fonts-dejavu-core", false},
  };
  for (const BadFontCase& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Font::SetFontPaths(c.regular, c.bold);
    const Font& font = Font::Get(30);
    EXPECT_FALSE(font.valid());
    EXPECT_GT(font.Measure("abc"), 0);  // layout still gets sizes
    EXPECT_GT(font.lineHeight(), font.ascent());
    EXPECT_FALSE(font.HasGlyph('a'));
    EXPECT_EQ(font.GlyphAt('a', 15).texture, nullptr);
    EXPECT_FALSE(Font::Get(12).valid());
    EXPECT_EQ(Font::Get(44, true).valid(), c.boldStillDraws);
    NullBackend backend;
    RenderContext ctx(backend);
    ctx.BeginFrame();
    ctx.DrawTextRun(font, "abc", {0, 0}, Color::White());
    EXPECT_TRUE(backend.Draws().empty());
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << lines.front();
    EXPECT_NE(lines[0].find(c.errorNames), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.errorAdvice), std::string::npos) << lines[0];
  }
  std::string error;
  Font::SetFontPaths("/nonexistent/DejaVuSans.ttf", "");
  EXPECT_FALSE(Font::Available(&error));
  EXPECT_NE(error.find("apt-get install fonts-dejavu-core"), std::string::npos);
  Font::SetFontPaths("", "");
  EXPECT_TRUE(Font::Available());
  EXPECT_TRUE(Font::Get(30).valid());
}

}  // namespace
