/*
 * Does the renderer's pixel arithmetic on the CPU, on 32-bit pixels with alpha in the top byte,
 * then red, green and blue. One group averages pictures into float RGB images, blurs them and
 * stores them back; another resamples a picture with per-axis weights; the rest blend fills and
 * pictures straight into a frame, writing 0 into its top byte. The plain loops define the results,
 * and the AVX2 and SSE2 loops must give the same values, since one row can be split between them.
 * Strides count pixels, not bytes, and regions are half-open: x1 and y1 are not drawn.
 */
#include "engine/render/PixelWork.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine::pixels {
namespace {

#if defined(__x86_64__) || defined(__i386__)
// Whether the processor runs the AVX2 loops (checked once, at the first use).
bool Wide() {
  // The blend functions ask this again for every row, so the answer is kept in a static. The AVX2
  // functions carry their own target attribute, which lets the rest of the code run on processors
  // without it.
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
#endif

// For each output pixel along one axis, the source texels it covers and how much of each.
struct Tap {
  // first is a source coordinate with the start offset already added; it may lie outside the
  // picture, so readers clamp it. weights holds the values only when count is at most 8; longer
  // lists live in the spill vector.
  int first = 0, count = 0;
  float weights[8];
};
// Fills one Tap per output pixel. Weights are the lengths of overlap in texels and are not
// normalised, so the reader divides by their sum. Shrinking 10 texels to 4 gives a scale of 2.5:
// output 1 covers 2.5 to 5, so first is 2 and the weights are 0.5, 1 and 1. dstLen must be
// positive.
void AxisTaps(int srcStart, int srcLen, int dstLen, std::vector<Tap>& taps, std::vector<float>& spill,
              std::vector<int>& spillStart) {
  taps.assign(static_cast<size_t>(dstLen), Tap{});
  spill.clear();
  spillStart.assign(static_cast<size_t>(dstLen), -1);
  const double scale = static_cast<double>(srcLen) / dstLen;
  for (int d = 0; d < dstLen; ++d) {
    double a = d * scale, b = (d + 1) * scale;
    // Enlarging 2 texels to 4 gives output 1 the span 0.5 to 1, whose middle is 0.75; the box
    // becomes 0.25 to 1.25 and the weights 0.75 and 0.25. A box one texel wide touches at most two
    // texels, which is what the two-tap loop relies on.
    if (b - a < 1) {  // enlarging: a one-texel box around the sample point
      const double mid = (a + b) / 2;
      a = mid - 0.5;
      b = mid + 0.5;
    }
    // The box is cut at the source range, so tap weights near an edge can add up to less than the
    // full box; dividing by the sum later makes up for it.
    a = std::max(a, 0.0);
    b = std::min(b, static_cast<double>(srcLen));
    // At least one texel is taken, even if rounding leaves the box empty.
    const int i0 = static_cast<int>(a), i1 = std::max(i0 + 1, static_cast<int>(std::ceil(b)));
    Tap& t = taps[static_cast<size_t>(d)];
    t.first = srcStart + i0;
    t.count = i1 - i0;
    float* w = t.count <= 8 ? t.weights : nullptr;
    // An offset is stored rather than a pointer, because a later resize may move the spill vector.
    // For the same reason w is taken only after this resize.
    if (!w) {
      spillStart[static_cast<size_t>(d)] = static_cast<int>(spill.size());
      spill.resize(spill.size() + static_cast<size_t>(t.count));
      w = &spill[static_cast<size_t>(spillStart[static_cast<size_t>(d)])];
    }
    for (int i = i0; i < i1; ++i)
      w[i - i0] = static_cast<float>(std::min(b, i + 1.0) - std::max(a, static_cast<double>(i)));
  }
}

}  // namespace

// Averages blocks of factor x factor pixels and ignores alpha. Columns and rows left over at the
// right and bottom are not read, and a side shorter than factor becomes a single block. A 10x3
// picture with factor 4 gives 2x1 output: each value averages 4x3 pixels, and columns 8 and 9 are
// dropped.
void Downsample(const PixelView& src, int factor, RgbImage& out) {
  factor = std::max(1, factor);
  const int w = std::max(1, src.width / factor), h = std::max(1, src.height / factor);
  const int fx = std::min(factor, src.width), fy = std::min(factor, src.height);
  out.width = w;
  out.height = h;
  out.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  // An empty source still yields a black image of at least 1x1. Leaving here also keeps fx * fy
  // from being 0 in the division below.
  if (src.width <= 0 || src.height <= 0) return;
  const float inv = 1.0f / static_cast<float>(fx * fy);
  // 256 pixels of 255 add up to 65280, which still fits the 16 bits each colour gets in the packed
  // sums below. Larger blocks could carry blue into red, so they use a separate 32-bit sum per
  // channel.
  if (fx * fy > 256) {  // large blocks, channel by channel
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t r = 0, g = 0, b = 0;
        for (int yy = 0; yy < fy; ++yy)
          for (int xx = 0; xx < fx; ++xx) {
            const std::uint32_t p = src.At(x * factor + xx, y * factor + yy);
            r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
          }
        float* d = &out.rgb[(static_cast<size_t>(y) * w + x) * 3];
        d[0] = static_cast<float>(r) * inv, d[1] = static_cast<float>(g) * inv,
        d[2] = static_cast<float>(b) * inv;
      }
    return;
  }
  // A row of blocks at a time, source row by source row, red and blue summed side by side in one
  // word (a block's sums stay below 2^16): whole numbers, exact in any order.
  std::vector<std::uint32_t> rb(static_cast<size_t>(w)), gs(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    std::fill(rb.begin(), rb.end(), 0u);
    std::fill(gs.begin(), gs.end(), 0u);
    for (int yy = 0; yy < fy; ++yy) {
      const std::uint32_t* row = src.pixels + static_cast<size_t>(y * factor + yy) * src.stride;
      for (int x = 0; x < w; ++x) {
        const std::uint32_t* p = row + static_cast<size_t>(x) * factor;
        std::uint32_t sumRb = 0, sumG = 0;
        for (int xx = 0; xx < fx; ++xx) {
          sumRb += p[xx] & 0x00FF00FFu;
          // Green is summed in place, 8 bits up, and shifted down only once when the average is
          // taken.
          sumG += p[xx] & 0x0000FF00u;
        }
        rb[static_cast<size_t>(x)] += sumRb;
        gs[static_cast<size_t>(x)] += sumG;
      }
    }
    float* d = &out.rgb[static_cast<size_t>(y) * w * 3];
    for (int x = 0; x < w; ++x) {
      // Red sits in the upper half of its word and blue in the lower half.
      d[x * 3] = static_cast<float>(rb[static_cast<size_t>(x)] >> 16) * inv;
      d[x * 3 + 1] = static_cast<float>(gs[static_cast<size_t>(x)] >> 8) * inv;
      d[x * 3 + 2] = static_cast<float>(rb[static_cast<size_t>(x)] & 0xFFFFu) * inv;
    }
  }
}

// Three passes of a box 2 * radius + 1 wide come close to a Gaussian blur. Each pass goes across
// into scratch and then down back into the image, so the result ends up in image. The running sums
// make the cost per value independent of the radius, apart from filling the first window.
void BoxBlur(RgbImage& image, int radius, std::vector<float>& scratch) {
  if (radius <= 0 || image.width <= 0 || image.height <= 0) return;
  const int w = image.width, h = image.height;
  const size_t line = static_cast<size_t>(w) * 3;
  scratch.assign(image.rgb.size(), 0);
  const float norm = 1.0f / static_cast<float>(2 * radius + 1);
  // Each value's running sum takes its steps in the same order either way; down the columns, a
  // whole row of sums moves at once (the memory in order, the channels side by side).
  const auto across = [&](const std::vector<float>& src, std::vector<float>& dst) {
    for (int y = 0; y < h; ++y) {
      const float* in = &src[static_cast<size_t>(y) * line];
      float* out = &dst[static_cast<size_t>(y) * line];
      // Columns beyond an edge repeat the edge pixel, so the window always holds 2 * radius + 1
      // values and one norm fits them all.
      const auto at = [&](int i) { return in + static_cast<size_t>(std::clamp(i, 0, w - 1)) * 3; };
      float sum[3] = {0, 0, 0};
      for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < 3; ++c) sum[c] += at(i)[c];
      for (int i = 0; i < w; ++i) {
        // The value is written before the window slides. With radius 1 and a row of 0, 30, 60 the
        // sums are 30, 90 and 150, giving 10, 30 and 50. Source and destination must be different
        // buffers, because sub reads columns that have already been output.
        const float *add = at(i + radius + 1), *sub = at(i - radius);
        for (int c = 0; c < 3; ++c) {
          out[static_cast<size_t>(i) * 3 + c] = sum[c] * norm;
          sum[c] += add[c] - sub[c];
        }
      }
    }
  };
  std::vector<float> sums(line);
  const auto down = [&](const std::vector<float>& src, std::vector<float>& dst) {
    const auto row = [&](int j) { return &src[static_cast<size_t>(std::clamp(j, 0, h - 1)) * line]; };
    // sums is shared by the three passes, so it has to be cleared before the first window of each.
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (int j = -radius; j <= radius; ++j) {
      const float* in = row(j);
      for (size_t k = 0; k < line; ++k) sums[k] += in[k];
    }
    for (int y = 0; y < h; ++y) {
      float* out = &dst[static_cast<size_t>(y) * line];
      const float *add = row(y + radius + 1), *sub = row(y - radius);
      for (size_t k = 0; k < line; ++k) {
        out[k] = sums[k] * norm;
        sums[k] += add[k] - sub[k];
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    across(image.rgb, scratch);
    down(scratch, image.rgb);
  }
}

void StoreOpaque(const RgbImage& image, std::uint32_t* dst, int dstStride) {
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = dst + static_cast<size_t>(y) * dstStride;
    for (int x = 0; x < image.width; ++x) {
      const float* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      // Clamping comes first, so the added half cannot push a channel to 256; cutting off the
      // fraction then rounds to nearest, and 127.5 becomes 128.
      const auto ch = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
      row[x] = 0xFF000000u | (ch(p[0]) << 16) | (ch(p[1]) << 8) | ch(p[2]);
    }
  }
}

#if defined(__x86_64__) || defined(__i386__)
namespace {
// Eight output pixels a step of ResampleArea where every output pixel reads at most two texels
// each way (an enlargement): the same products and sums in the same order in each lane, so the
// pixels come out the same as one at a time. A missing second texel weighs 0 and adds nothing.
// A channel clamped to 0..255 and rounded, as one pixel at a time rounds it.
__attribute__((target("avx2"))) inline __m256i RoundWide(__m256 v) {
  // For a lane holding 0 / 0, the maximum returns its second operand, so NaN becomes 0 here before
  // the conversion to whole numbers.
  const __m256 clamped = _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
  return _mm256_cvttps_epi32(_mm256_add_ps(clamped, _mm256_set1_ps(0.5f)));
}

__attribute__((target("avx2"))) void ResampleTwoTapsWide(const PixelView& src, const std::vector<Tap>& tx,
                                                         const std::vector<Tap>& ty, int dw, int dh,
                                                         const float tint[4], std::uint32_t* out) {
  // Two runs of dw entries: the first texel of each output column, then the second. Entry i * dw +
  // ox is therefore tap i of column ox, and eight neighbouring columns load in one go. A column
  // with one tap repeats its texel with weight 0, so the gather still reads a valid pixel.
  std::vector<int> cols(static_cast<size_t>(dw) * 2);
  std::vector<float> wxs(static_cast<size_t>(dw) * 2);
  for (int ox = 0; ox < dw; ++ox) {
    const Tap& t = tx[static_cast<size_t>(ox)];
    const int c0 = std::clamp(t.first, 0, src.width - 1);
    cols[static_cast<size_t>(ox)] = c0;
    cols[static_cast<size_t>(dw + ox)] = t.count > 1 ? std::clamp(t.first + 1, 0, src.width - 1) : c0;
    wxs[static_cast<size_t>(ox)] = t.weights[0];
    wxs[static_cast<size_t>(dw + ox)] = t.count > 1 ? t.weights[1] : 0.0f;
  }
  const __m256 zero = _mm256_setzero_ps();
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256 ta = _mm256_set1_ps(tint[3]), tr = _mm256_set1_ps(tint[0]), tg = _mm256_set1_ps(tint[1]),
               tb = _mm256_set1_ps(tint[2]);
  for (int oy = 0; oy < dh; ++oy) {
    const Tap& vy = ty[static_cast<size_t>(oy)];
    const int r0 = std::clamp(vy.first, 0, src.height - 1);
    const int r1 = vy.count > 1 ? std::clamp(vy.first + 1, 0, src.height - 1) : r0;
    const int* rows[2] = {reinterpret_cast<const int*>(src.pixels + static_cast<size_t>(r0) * src.stride),
                          reinterpret_cast<const int*>(src.pixels + static_cast<size_t>(r1) * src.stride)};
    const float wy[2] = {vy.weights[0], vy.count > 1 ? vy.weights[1] : 0.0f};
    std::uint32_t* line = out + static_cast<size_t>(oy) * dw;
    // The last step may overlap the one before: a pixel comes out the same whichever step makes it.
    for (int ox = 0; ox < dw; ox = ox + 8 < dw ? std::min(ox + 8, dw - 8) : dw) {
      __m256 r = zero, g = zero, b = zero, a = zero, wsum = zero;
      for (int j = 0; j < 2; ++j) {
        const __m256 wyj = _mm256_set1_ps(wy[j]);
        for (int i = 0; i < 2; ++i) {
          const __m256i idx =
              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&cols[static_cast<size_t>(i * dw + ox)]));
          const __m256i p = _mm256_i32gather_epi32(rows[j], idx, 4);
          const __m256 wgt = _mm256_mul_ps(_mm256_loadu_ps(&wxs[static_cast<size_t>(i * dw + ox)]), wyj);
          // Alpha goes into the weight of the colours, and the shift is unsigned so that alpha
          // above 127 does not turn negative.
          const __m256 pa = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24)), wgt);
          r = _mm256_add_ps(
              r, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 16), byte)), pa));
          g = _mm256_add_ps(
              g, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 8), byte)), pa));
          b = _mm256_add_ps(b, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(p, byte)), pa));
          a = _mm256_add_ps(a, pa);
          wsum = _mm256_add_ps(wsum, wgt);
        }
      }
      // Lanes without alpha or weight divided by zero; the mask turns the whole pixel to 0, as the
      // plain loop leaves it.
      const __m256 shown =
          _mm256_and_ps(_mm256_cmp_ps(a, zero, _CMP_GT_OQ), _mm256_cmp_ps(wsum, zero, _CMP_GT_OQ));
      // Division comes before the tint, in the same order as the plain loop, because another order
      // could round differently.
      __m256i o = _mm256_slli_epi32(RoundWide(_mm256_mul_ps(_mm256_div_ps(a, wsum), ta)), 24);
      o = _mm256_or_si256(o, _mm256_slli_epi32(RoundWide(_mm256_mul_ps(_mm256_div_ps(r, a), tr)), 16));
      o = _mm256_or_si256(o, _mm256_slli_epi32(RoundWide(_mm256_mul_ps(_mm256_div_ps(g, a), tg)), 8));
      o = _mm256_or_si256(o, RoundWide(_mm256_mul_ps(_mm256_div_ps(b, a), tb)));
      o = _mm256_and_si256(o, _mm256_castps_si256(shown));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + ox), o);
    }
  }
}

// Also ensures that the weights are inside the Tap itself, so the wide loop never has to look at
// the spill vectors.
bool AtMostTwoTaps(const std::vector<Tap>& taps) {
  return std::all_of(taps.begin(), taps.end(), [](const Tap& t) { return t.count <= 2; });
}
}  // namespace
#endif

void ResampleArea(const PixelView& src, int x, int y, int w, int h, int dw, int dh, std::uint32_t tintRgba,
                  std::vector<std::uint32_t>& out) {
#if defined(__x86_64__) || defined(__i386__)
  // Asked once per process. The choice changes only the speed, since both paths are built to give
  // equal pixels.
  static const bool wide = __builtin_cpu_supports("avx2");
  ResampleAreaAt(src, x, y, w, h, dw, dh, tintRgba, out, wide);
#else
  ResampleAreaAt(src, x, y, w, h, dw, dh, tintRgba, out, false);
#endif
}

// The source area (x, y, w, h) may reach past the picture; its edge texels are repeated there.
// tintRgba has red in the top byte and alpha in the lowest, unlike the pixels, which have alpha on
// top. wide may be true only on a processor with AVX2, as the flag alone decides here.
void ResampleAreaAt(const PixelView& src, int x, int y, int w, int h, int dw, int dh, std::uint32_t tintRgba,
                    std::vector<std::uint32_t>& out, bool wide) {
  // The output gets its size before the checks, so an empty source area leaves dw x dh transparent
  // pixels, and a size of zero or less leaves an empty vector.
  out.assign(static_cast<size_t>(std::max(dw, 0)) * std::max(dh, 0), 0);
  if (dw <= 0 || dh <= 0 || w <= 0 || h <= 0 || src.width <= 0 || src.height <= 0) return;
  const float tr = static_cast<float>((tintRgba >> 24) & 0xFF) / 255.0f,
              tg = static_cast<float>((tintRgba >> 16) & 0xFF) / 255.0f;
  const float tb = static_cast<float>((tintRgba >> 8) & 0xFF) / 255.0f,
              ta = static_cast<float>(tintRgba & 0xFF) / 255.0f;
  std::vector<Tap> tx, ty;
  std::vector<float> sx, sy;
  std::vector<int> sxs, sys;
  AxisTaps(x, w, dw, tx, sx, sxs);
  AxisTaps(y, h, dh, ty, sy, sys);
#if defined(__x86_64__) || defined(__i386__)
  if (wide && dw >= 8 && AtMostTwoTaps(tx) && AtMostTwoTaps(ty)) {
    const float tint[4] = {tr, tg, tb, ta};
    ResampleTwoTapsWide(src, tx, ty, dw, dh, tint, out.data());
    return;
  }
#else
  (void)wide;
#endif
  for (int oy = 0; oy < dh; ++oy) {
    const Tap& vy = ty[static_cast<size_t>(oy)];
    const int spillY = sys[static_cast<size_t>(oy)];
    // A spill offset of -1 means the weights are inside the Tap.
    const float* wy = spillY >= 0 ? &sy[static_cast<size_t>(spillY)] : vy.weights;
    for (int ox = 0; ox < dw; ++ox) {
      const Tap& vx = tx[static_cast<size_t>(ox)];
      const int spillX = sxs[static_cast<size_t>(ox)];
      const float* wx = spillX >= 0 ? &sx[static_cast<size_t>(spillX)] : vx.weights;
      float r = 0, g = 0, b = 0, a = 0, wsum = 0;
      for (int j = 0; j < vy.count; ++j) {
        const int yy = std::clamp(vy.first + j, 0, src.height - 1);
        for (int i = 0; i < vx.count; ++i) {
          const std::uint32_t p = src.At(std::clamp(vx.first + i, 0, src.width - 1), yy);
          const float wgt = wx[i] * wy[j];
          // Colours are weighted by alpha so that transparent texels do not tint the edges. Opaque
          // red and a transparent texel at 0.5 each give a = 127.5 and wsum = 1: alpha comes out
          // as 128, while red is divided by a and stays 255.
          const float pa = static_cast<float>(p >> 24) * wgt;
          r += static_cast<float>((p >> 16) & 0xFF) * pa;
          g += static_cast<float>((p >> 8) & 0xFF) * pa;
          b += static_cast<float>(p & 0xFF) * pa;
          a += pa;
          wsum += wgt;
        }
      }
      std::uint32_t o = 0;
      if (a > 0 && wsum > 0) {
        const auto ch = [](float v) {
          return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
        };
        o = (ch(a / wsum * ta) << 24) | (ch(r / a * tr) << 16) | (ch(g / a * tg) << 8) | ch(b / a * tb);
      }
      out[static_cast<size_t>(oy) * dw + ox] = o;
    }
  }
}

#if defined(__x86_64__) || defined(__i386__)
namespace {
// Eight pixels a step, on processors with AVX2, of the sums BlendFillRgb does; returns the first
// column not done.
__attribute__((target("avx2"))) int BlendFillRowWide(std::uint32_t* row, int x, int x1, std::uint32_t inva,
                                                     std::uint32_t add) {
  const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
  // inva is at most 255, so a product is at most 65025; it passes the signed 16-bit range, but the
  // low half of the multiplication and the unsigned shifts keep it right.
  const __m256i inv16 = _mm256_set1_epi16(static_cast<short>(inva));
  const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF), addv = _mm256_set1_epi32(static_cast<int>(add));
  // Stops where fewer than eight pixels remain; the caller goes on from the returned column.
  for (; x + 8 <= x1; x += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inv16);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), inv16);
    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, one), _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, one), _mm256_srli_epi16(hi, 8)), 8);
    const __m256i q = _mm256_packus_epi16(lo, hi);  // unpacked and packed within each half: order kept
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x),
                        _mm256_add_epi8(_mm256_and_si256(q, rgbMask), addv));
  }
  return x;
}
}  // namespace
#endif

// Blends one colour at alpha a over the region, which must already lie inside the frame, as
// nothing is clipped here. White at alpha 128 over a channel of 100 adds 255 * 128 / 255 = 128 to
// 100 * 127 / 255 = 49, giving 177. Alpha 0 keeps the colours but still clears the top byte.
void BlendFillRgb(std::uint32_t* pixels, int stride, int x0, int y0, int x1, int y1, std::uint32_t rgb,
                  std::uint8_t a) {
  // Red and blue side by side in one word, 16 bits each; v / 255 for v <= 255 * 255 is exactly
  // (v + 1 + (v >> 8)) >> 8, done on both halves at once.
  const std::uint32_t inva = 255u - a;
  // The fill's share is the same for every pixel, so it is worked out once. It is at most a and
  // the frame's share at most 255 - a, so adding them cannot carry into the next channel.
  const std::uint32_t add = ((((rgb >> 16) & 0xFF) * a / 255) << 16) | (((rgb & 0xFF) * a / 255)) |
                            ((((rgb >> 8) & 0xFF) * a / 255) << 8);
#ifdef __SSE2__
  // Four pixels at a time, the same sums in 16-bit lanes (v <= 255 * 255 + 255 fits).
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF), addv = _mm_set1_epi32(static_cast<int>(add));
  auto scale = [&](__m128i v) {
    v = _mm_mullo_epi16(v, inv16);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
  };
#endif
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    int x = x0;
#if defined(__x86_64__) || defined(__i386__)
    // Each loop takes over at the column where the one before stopped: a row of 23 pixels is done
    // as 16 with AVX2, 4 with SSE2 and 3 singly.
    if (Wide()) x = BlendFillRowWide(row, x, x1, inva, add);
#endif
#ifdef __SSE2__
    for (; x + 4 <= x1; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i q =
          _mm_packus_epi16(scale(_mm_unpacklo_epi8(d, zero)), scale(_mm_unpackhi_epi8(d, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_add_epi8(_mm_and_si128(q, rgbMask), addv));
    }
#endif
    for (; x < x1; ++x) {
      const std::uint32_t d = row[x];
      const std::uint32_t rb = (d & 0x00FF00FFu) * inva;
      const std::uint32_t g = ((d >> 8) & 0xFFu) * inva;
      // The inner mask drops the red bits that the shift moves into blue's half. Each half reaches
      // at most 65025 + 1 + 254 = 65280, so blue never carries into red.
      const std::uint32_t rbq = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
      const std::uint32_t gq = (g + 1 + (g >> 8)) >> 8;
      row[x] = (rbq | (gq << 8)) + add;
    }
  }
}

namespace {
// The source column of each frame column x0..x1-1 and the source row of a frame row for a picture
// stretched over (dx, dy, dw, dh): 16.16 steps from the middle of the first pixel, as SDL's
// scaling blitters take them.
struct StretchSteps {
  std::uint64_t incx, incy;
  std::vector<int> columns;
  // dw and dh must be positive, and x0 must not be left of dx, since the difference is taken as
  // unsigned. Two texels stretched over four pixels step by 32768 from 16384, giving columns 0, 0,
  // 1, 1. columns is indexed from x0, while the steps count from dx, so clipping does not shift
  // the picture.
  StretchSteps(const PixelView& src, int dx, int dw, int dh, int x0, int x1)
      : incx((static_cast<std::uint64_t>(src.width) << 16) / static_cast<std::uint64_t>(dw)),
        incy((static_cast<std::uint64_t>(src.height) << 16) / static_cast<std::uint64_t>(dh)),
        columns(static_cast<std::size_t>(x1 - x0)) {
    for (int x = x0; x < x1; ++x)
      columns[static_cast<std::size_t>(x - x0)] = std::min(
          static_cast<int>((incx / 2 + incx * static_cast<std::uint64_t>(x - dx)) >> 16), src.width - 1);
  }
  int Row(const PixelView& src, int dy, int y) const {
    return std::min(static_cast<int>((incy / 2 + incy * static_cast<std::uint64_t>(y - dy)) >> 16),
                    src.height - 1);
  }
};
}  // namespace

// Draws the picture stretched and tinted without reading its alpha or the frame: every pixel
// covered is replaced.
void StretchModulateRgb(const PixelView& src, std::uint32_t* frame, int stride, int dx, int dy, int dw,
                        int dh, int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b) {
  if (dw <= 0 || dh <= 0 || src.width <= 0 || src.height <= 0) return;
  // Clipping to the picture's rectangle also meets StretchSteps' need for x0 >= dx, and the size
  // check above keeps its divisions from dividing by zero.
  x0 = std::max(x0, dx), y0 = std::max(y0, dy), x1 = std::min(x1, dx + dw), y1 = std::min(y1, dy + dh);
  if (x0 >= x1 || y0 >= y1) return;
  // The AND of the three is 255 only when each of them is 255.
  if (dw == src.width && dh == src.height && (r & g & b) == 255) {
    // At its own size and untinted: the rows as they are, the top byte 0.
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* in = src.pixels + static_cast<std::size_t>(y - dy) * src.stride;
      std::uint32_t* out = frame + static_cast<std::size_t>(y) * stride;
      for (int x = x0; x < x1; ++x) out[x] = in[x - dx] & 0x00FFFFFFu;
    }
    return;
  }
  const StretchSteps steps(src, dx, dw, dh, x0, x1);
  const std::vector<int>& columns = steps.columns;
  // Each channel's tinted value looked up rather than worked out per pixel.
  std::uint32_t tinted[3][256];
  // Products are rounded down and already shifted into place: a value of 200 with a tint of 128
  // gives 25600 / 255 = 100.
  for (std::uint32_t v = 0; v < 256; ++v) {
    tinted[0][v] = v * r / 255 << 16;
    tinted[1][v] = v * g / 255 << 8;
    tinted[2][v] = v * b / 255;
  }
  const std::uint32_t* done = nullptr;  // the last row written
  int doneFrom = -1;                    // and the source row it came from
  for (int y = y0; y < y1; ++y) {
    const int sy = steps.Row(src, dy, y);
    std::uint32_t* out = frame + static_cast<std::size_t>(y) * stride;
    // Only the clipped span is copied, from the frame row just written. doneFrom starts at -1,
    // which no source row equals, so the first row is always worked out.
    if (sy == doneFrom) {  // enlarged: the same source row gives the same frame row
      std::copy(done + x0, done + x1, out + x0);
      continue;
    }
    const std::uint32_t* in = src.pixels + static_cast<std::size_t>(sy) * src.stride;
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t p = in[columns[static_cast<std::size_t>(x - x0)]];
      out[x] = tinted[0][(p >> 16) & 0xFF] | tinted[1][(p >> 8) & 0xFF] | tinted[2][p & 0xFF];
    }
    done = out;
    doneFrom = sy;
  }
}

void StretchBlendRgb(const PixelView& src, std::uint32_t* frame, int stride, int dx, int dy, int dw, int dh,
                     int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a) {
  // At full alpha the frame's share is 0, so the version that never reads the frame gives the same
  // pixels with less work.
  if (a == 255) {
    StretchModulateRgb(src, frame, stride, dx, dy, dw, dh, x0, y0, x1, y1, r, g, b);
    return;
  }
  if (dw <= 0 || dh <= 0 || src.width <= 0 || src.height <= 0) return;
  x0 = std::max(x0, dx), y0 = std::max(y0, dy), x1 = std::min(x1, dx + dw), y1 = std::min(y1, dy + dh);
  if (x0 >= x1 || y0 >= y1) return;
  const StretchSteps steps(src, dx, dw, dh, x0, x1);
  // SDL's steps, each rounded down: the colour tinted, then weighted by alpha, over the frame's
  // colour weighted by what alpha leaves.
  std::uint32_t over[3][256], under[256];
  // With a = 128, a source value of 200 and no tint, over is 100; a frame value of 100 gives 49
  // under it, 149 together. over is at most a and under at most 255 - a, so the sum fits a byte.
  for (std::uint32_t v = 0; v < 256; ++v) {
    over[0][v] = v * r / 255 * a / 255;
    over[1][v] = v * g / 255 * a / 255;
    over[2][v] = v * b / 255 * a / 255;
    under[v] = v * (255u - a) / 255;
  }
  for (int y = y0; y < y1; ++y) {
    // Repeated source rows cannot be copied from the row above here, because each frame row has
    // its own colours underneath.
    const std::uint32_t* in = src.pixels + static_cast<std::size_t>(steps.Row(src, dy, y)) * src.stride;
    std::uint32_t* out = frame + static_cast<std::size_t>(y) * stride;
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t p = in[steps.columns[static_cast<std::size_t>(x - x0)]], d = out[x];
      out[x] = (over[0][(p >> 16) & 0xFF] + under[(d >> 16) & 0xFF]) << 16 |
               (over[1][(p >> 8) & 0xFF] + under[(d >> 8) & 0xFF]) << 8 |
               (over[2][p & 0xFF] + under[d & 0xFF]);
    }
  }
}

namespace {
// The part of the frame region [x0, x1) x [y0, y1) the picture at (dx, dy) covers; false if none.
bool Overlap(const PixelView& src, int dx, int dy, int& x0, int& y0, int& x1, int& y1) {
  // The caller's region is narrowed in place, even when the result is false.
  x0 = std::max(x0, dx), y0 = std::max(y0, dy);
  x1 = std::min(x1, dx + src.width), y1 = std::min(y1, dy + src.height);
  return src.width > 0 && src.height > 0 && x0 < x1 && y0 < y1;
}

#if defined(__x86_64__) || defined(__i386__)
// v / 255 in each 16-bit lane, exact for v <= 255 * 255.
__attribute__((target("avx2"))) inline __m256i Div255(__m256i v) {
  // 254 gives (254 + 1 + 0) >> 8 = 0 and 255 gives (255 + 1 + 0) >> 8 = 1, just as division would.
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8)), 8);
}

// Eight pixels a step of BlendPictureRgb's sums; returns how many pixels were done.
__attribute__((target("avx2"))) int BlendPictureRowWide(const std::uint32_t* in, std::uint32_t* out, int n) {
  const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(0xFF);
  // Each pixel's alpha into the four 16-bit lanes of its channels.
  const __m256i alphaLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,  //
                                           3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i alphaHi = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,  //
                                           11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
    // Bytes 3, 7, 11 and 15 are the alphas of the four pixels in each 128-bit half, split between
    // alo and ahi just as the unpacking splits the pixels. An index of -1 writes a zero byte,
    // which widens alpha to 16 bits.
    const __m256i alo = _mm256_shuffle_epi8(s, alphaLo), ahi = _mm256_shuffle_epi8(s, alphaHi);
    // Alpha XOR 255 is 255 minus alpha. The products are divided by 256, not 255, to match the
    // plain loop in BlendPictureRgb.
    const __m256i lo = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), alo), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_xor_si256(alo, ff)), 8));
    const __m256i hi = _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), ahi), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_xor_si256(ahi, ff)), 8));
    const __m256i a = _mm256_and_si256(s, alphaMask);
    // Division by 256 would turn an opaque 255 into 254, so pixels of alpha 255 are taken straight
    // from the source.
    __m256i q = _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), s, _mm256_cmpeq_epi32(a, alphaMask));
    // Pixels of alpha 0 keep the frame's value unchanged. They are put back after the mask, so
    // even their top byte stays, as when the plain loop skips them.
    q = _mm256_blendv_epi8(_mm256_and_si256(q, rgbMask), d, _mm256_cmpeq_epi32(a, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), q);
  }
  return i;
}

// Eight pixels a step of BlendPictureTintedRgb's sums; returns how many pixels were done.
// Two pixels a 128-bit half, a channel a 16-bit lane: the tinted source over the frame.
__attribute__((target("avx2"))) inline __m256i BlendTinted16(__m256i s16, __m256i d16, __m256i tint) {
  // Multiplying all four lanes by the tint also scales the alpha; the shuffles on the next line
  // then copy that alpha, lane 3 of each pixel, over its four lanes.
  const __m256i m = Div255(_mm256_mullo_epi16(s16, tint));  // tinted colours and alpha
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(m, 0xFF), 0xFF);
  return _mm256_add_epi16(Div255(_mm256_mullo_epi16(m, a)),
                          Div255(_mm256_mullo_epi16(d16, _mm256_xor_si256(a, _mm256_set1_epi16(0xFF)))));
}

// tint: the tint's blue, green, red and alpha in four 16-bit lanes (the channels' order in memory).
__attribute__((target("avx2"))) int BlendPictureTintedRowWide(const std::uint32_t* in, std::uint32_t* out,
                                                              int n, std::uint64_t tint4) {
  const __m256i tint = _mm256_set1_epi64x(static_cast<long long>(tint4));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i rgbMask = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
    const __m256i q = _mm256_packus_epi16(
        BlendTinted16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint),
        BlendTinted16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint));
    // The alpha lane went through the colour sums and holds nothing useful, so it is cleared.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_and_si256(q, rgbMask));
  }
  return i;
}
#endif
}  // namespace

void BlendPictureRgb(const PixelView& src, std::uint32_t* frame, int stride, int dx, int dy, int x0, int y0,
                     int x1, int y1) {
  if (!Overlap(src, dx, dy, x0, y0, x1, y1)) return;
  const int n = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    // Both pointers start at the first visible column, so one index i serves source and frame.
    const std::uint32_t* in = src.pixels + static_cast<std::size_t>(y - dy) * src.stride + (x0 - dx);
    std::uint32_t* out = frame + static_cast<std::size_t>(y) * stride + x0;
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (Wide()) i = BlendPictureRowWide(in, out, n);
#endif
    for (; i < n; ++i) {
      const std::uint32_t s = in[i], a = s >> 24;
      if (a == 0) continue;
      if (a == 255) {
        out[i] = s & 0x00FFFFFFu;
        continue;
      }
      // Red and blue side by side: each product stays within its 16 bits.
      const std::uint32_t d = out[i], inv = 255 - a;
      // The shift divides by 256: source 200 at alpha 128 over 100 gives 100 + 49 = 149. The masks
      // remove the bits red drops into blue's half, and the two shares of a channel never exceed
      // 255 together.
      const std::uint32_t rb =
          (((s & 0x00FF00FFu) * a) >> 8 & 0x00FF00FFu) + (((d & 0x00FF00FFu) * inv) >> 8 & 0x00FF00FFu);
      const std::uint32_t g = (((s >> 8) & 0xFFu) * a >> 8) + (((d >> 8) & 0xFFu) * inv >> 8);
      out[i] = rb | g << 8;
    }
  }
}

void BlendPictureTintedRgb(const PixelView& src, std::uint32_t* frame, int stride, int dx, int dy, int x0,
                           int y0, int x1, int y1, std::uint8_t tr, std::uint8_t tg, std::uint8_t tb,
                           std::uint8_t ta) {
  if (!Overlap(src, dx, dy, x0, y0, x1, y1)) return;
  const int n = x1 - x0;
  // Blue in the lowest lane, then green, red and alpha, the order the channels have once a
  // little-endian pixel is unpacked.
  const std::uint64_t tint4 = tb | static_cast<std::uint64_t>(tg) << 16 |
                              static_cast<std::uint64_t>(tr) << 32 | static_cast<std::uint64_t>(ta) << 48;
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* in = src.pixels + static_cast<std::size_t>(y - dy) * src.stride + (x0 - dx);
    std::uint32_t* out = frame + static_cast<std::size_t>(y) * stride + x0;
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (Wide()) i = BlendPictureTintedRowWide(in, out, n, tint4);
#endif
    for (; i < n; ++i) {
      const std::uint32_t s = in[i], d = out[i];
      // The source alpha is scaled by the tint's alpha first, and the result weighs both sides.
      // Division by 255 is exact at both ends, so alpha 0 and 255 need no branches as they do in
      // BlendPictureRgb; a transparent pixel keeps its colours but loses its top byte.
      const std::uint32_t a = (s >> 24) * ta / 255, inv = 255 - a;
      const auto channel = [&](int shift, std::uint32_t t) {
        // Each step rounds down in the order the wide loop uses. Source 200, tint 128 and a = 128
        // give 100, then 50; a frame value of 100 adds 49, making 99. Merging the divisions would
        // change some results and show where the wide loop ends.
        const std::uint32_t c = ((s >> shift) & 0xFFu) * t / 255 * a / 255;
        return (c + ((d >> shift) & 0xFFu) * inv / 255) << shift;
      };
      out[i] = channel(16, tr) | channel(8, tg) | channel(0, tb);
    }
  }
}

}  // namespace engine::pixels
