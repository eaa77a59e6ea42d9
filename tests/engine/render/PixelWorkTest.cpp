// The pixel work behind the backdrop and the software backend's scaled pictures, on a few pixels:
// block averages, the blur's spread and edges, alpha-weighted area resampling with a tint.
#include "engine/render/PixelWork.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine::pixels {
namespace {

using Pixels = std::vector<std::uint32_t>;

PixelView View(const Pixels& p, int w, int h) { return {p.data(), w, h, w}; }

std::vector<float> Channel(const RgbImage& image, int c) {
  std::vector<float> out;
  for (size_t i = c; i < image.rgb.size(); i += 3) out.push_back(image.rgb[i]);
  return out;
}

TEST(PixelWorkTest, DownsampleAveragesWholeBlocksOnly) {
  // 5 x 2, factor 2: two blocks across; the fifth column is a partial block and left out.
  const Pixels src = {0xFF000000, 0xFF040000, 0xFF000010, 0xFF000030, 0xFFFFFFFF,  //
                      0xFF080000, 0xFF0C0000, 0xFF000020, 0xFF000040, 0xFFFFFFFF};
  RgbImage out;
  Downsample(View(src, 5, 2), 2, out);
  ASSERT_EQ(out.width, 2);
  ASSERT_EQ(out.height, 1);
  EXPECT_EQ(Channel(out, 0), (std::vector<float>{6, 0}));
  EXPECT_EQ(Channel(out, 2), (std::vector<float>{0, 40}));

  Downsample(View(src, 5, 2), 8, out);  // larger than the picture: one pixel of all of it
  EXPECT_EQ(out.width, 1);
  EXPECT_EQ(out.height, 1);
}

// Blocks of every size give each channel's plain mean: small ones are summed two channels to a
// word, up to a block of 256 bright pixels; larger ones channel by channel.
TEST(PixelWorkTest, DownsampleGivesEachBlocksMean) {
  struct Case {
    int w, h, factor;
    bool bright;  // every channel 255: the largest sums
  };
  const Case cases[] = {{33, 18, 4, false}, {32, 32, 16, true}, {40, 20, 17, false}, {51, 34, 17, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    Pixels src(static_cast<size_t>(c.w) * c.h);
    for (size_t i = 0; i < src.size(); ++i)
      src[i] = c.bright ? 0xFFFFFFFFu : static_cast<std::uint32_t>(i * 2654435761u);
    RgbImage out;
    Downsample(View(src, c.w, c.h), c.factor, out);
    ASSERT_EQ(out.width, c.w / c.factor);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        for (int ch = 0; ch < 3; ++ch) {
          double sum = 0;
          for (int yy = 0; yy < c.factor; ++yy)
            for (int xx = 0; xx < c.factor; ++xx)
              sum +=
                  (src[static_cast<size_t>(y * c.factor + yy) * c.w + x * c.factor + xx] >> (16 - 8 * ch)) &
                  0xFF;
          EXPECT_NEAR(out.rgb[(static_cast<size_t>(y) * out.width + x) * 3 + ch], sum / (c.factor * c.factor),
                      1e-3);
        }
  }
}

TEST(PixelWorkTest, BoxBlurSpreadsEvenlyAndRepeatsTheEdges) {
  RgbImage line{9, 1, std::vector<float>(27, 0)};
  line.rgb[4 * 3] = 90;  // one bright red pixel in the middle
  std::vector<float> scratch;
  RgbImage same = line;
  BoxBlur(same, 0, scratch);
  EXPECT_EQ(same.rgb, line.rgb);

  BoxBlur(line, 1, scratch);
  const std::vector<float> red = Channel(line, 0);
  float sum = 0;
  for (float v : red) sum += v;
  EXPECT_NEAR(sum, 90, 1e-3) << "nothing is lost away from the edges";
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(red[i], red[8 - i], 1e-4) << "symmetric around the pixel";
  EXPECT_GT(red[4], red[3]);
  EXPECT_GT(red[3], 0);

  RgbImage flat{3, 2, std::vector<float>(18, 50)};
  BoxBlur(flat, 3, scratch);  // the radius exceeds the picture: the edges repeat
  for (float v : flat.rgb) EXPECT_NEAR(v, 50, 1e-3);
}

TEST(PixelWorkTest, StoreOpaqueRoundsIntoRowsWithTheirStride) {
  const RgbImage image{2, 1, {0.4f, 127.5f, 300, -5, 1, 254.6f}};
  Pixels dst(3 * 2, 0x12345678);
  StoreOpaque(image, dst.data(), 3);
  EXPECT_EQ(dst[0], 0xFF0080FFu);
  EXPECT_EQ(dst[1], 0xFF0001FFu);
  EXPECT_EQ(dst[2], 0x12345678u) << "beyond the row: untouched";
}

struct Area {
  int x, y, w, h;
};
struct ResampleCase {
  const char* what;
  Pixels src;
  int width;    // of src; its height follows from its size
  Area region;  // read from src
  int dw, dh;
  std::uint32_t tint;
  Pixels expected;
};

TEST(PixelWorkTest, ResampleAreaAveragesTheCoveredAreaWeightedByAlpha) {
  const std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kClear = 0x00000000, kWhite = 0xFFFFFFFF;
  const ResampleCase cases[] = {
      {"halving", {kRed, kBlue, kBlue, kRed}, 2, {0, 0, 2, 2}, 1, 1, kWhite, {0xFF800080}},
      {"clear beside red", {kRed, kClear}, 2, {0, 0, 2, 1}, 1, 1, kWhite, {0x80FF0000}},
      {"all clear stays zero", {kClear, kClear}, 2, {0, 0, 2, 1}, 1, 1, kWhite, {0}},
      {"the tint multiplies each channel", {kWhite}, 1, {0, 0, 1, 1}, 1, 1, 0x80FF0040, {0x4080FF00}},
      {"enlarging repeats the texel", {kBlue}, 1, {0, 0, 1, 1}, 2, 2, kWhite, {kBlue, kBlue, kBlue, kBlue}},
      {"only the region", {kRed, kBlue, kBlue, kBlue}, 4, {1, 0, 3, 1}, 1, 1, kWhite, {kBlue}},
      {"1.5 texels each", {kRed, kBlue, kBlue}, 3, {0, 0, 3, 1}, 2, 1, kWhite, {0xFFAA0055, kBlue}},
  };
  for (const ResampleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Pixels out;
    const int height = static_cast<int>(c.src.size()) / c.width;
    ResampleArea(View(c.src, c.width, height), c.region.x, c.region.y, c.region.w, c.region.h, c.dw, c.dh,
                 c.tint, out);
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
      for (int shift : {24, 16, 8, 0})  // a rounding step either way is fine
        EXPECT_NEAR(static_cast<int>((out[i] >> shift) & 0xFF),
                    static_cast<int>((c.expected[i] >> shift) & 0xFF), 1)
            << "pixel " << i << " shift " << shift;
    }
  }
}

// Pictures enlarged eight pixels a step come out exactly as one pixel at a time: the backdrop's
// ready-scaled copy at rest must not change by a rounding step.
TEST(PixelWorkTest, WideEnlargingGivesTheSamePixelsAsOneAtATime) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  struct Case {
    const char* what;
    int width, height;
    Area region;
    int dw, dh;
    std::uint32_t tint;
    bool translucent;
  };
  const Case cases[] = {
      {"the backdrop's eightfold, tinted grey", 17, 30, {0, 0, 17, 30}, 136, 240, 0x787878FF, false},
      {"a part read past the edges", 9, 7, {2, 1, 6, 5}, 41, 23, 0xFFFFFFFF, false},
      {"translucent, with clear texels", 11, 6, {0, 0, 11, 6}, 29, 13, 0xFF8040C0, true},
      {"same width, taller", 12, 5, {0, 0, 12, 5}, 12, 19, 0xFFFFFFFF, true},
      {"narrower than a step after the first", 3, 3, {0, 0, 3, 3}, 9, 4, 0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pixels src(static_cast<size_t>(c.width) * c.height);
    std::uint32_t seed = 12345;
    for (std::uint32_t& p : src) {
      seed = seed * 1103515245u + 12345u;
      const std::uint32_t rgb = (seed >> 4) & 0x00FFFFFF;
      const std::uint32_t a = c.translucent ? ((seed >> 28) == 0 ? 0 : (seed >> 24)) : 0xFF;
      p = (a << 24) | rgb;
    }
    Pixels one, wide;
    ResampleAreaAt(View(src, c.width, c.height), c.region.x, c.region.y, c.region.w, c.region.h, c.dw, c.dh,
                   c.tint, one, false);
    ResampleAreaAt(View(src, c.width, c.height), c.region.x, c.region.y, c.region.w, c.region.h, c.dw, c.dh,
                   c.tint, wide, true);
    ASSERT_EQ(wide.size(), one.size());
    int differing = 0;
    for (size_t i = 0; i < one.size(); ++i) differing += one[i] != wide[i];
    EXPECT_EQ(differing, 0) << "of " << one.size() << " pixels";
  }
}

}  // namespace
}  // namespace engine::pixels
