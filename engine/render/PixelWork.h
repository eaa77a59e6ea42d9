#pragma once
// Pixel work over plain buffers of 32-bit ARGB pixels (0xAARRGGBB), kept apart from the drawing
// API and the backends so that it can be tested on a few pixels:
//   - the backdrop: shrink a frame by a whole factor (box average), then blur it;
//   - area resampling: scale a region to a new size, each output pixel the average of the source
//     area it covers, colours weighted by alpha (edges do not darken), with a tint;
//   - the software renderer's own fills and copies into an RGB888 frame, done faster with the
//     same arithmetic (eight pixels a step where the processor has AVX2).
#include <cstdint>
#include <span>
#include <vector>

namespace engine::pixels {

// A read-only view of pixels: `stride` pixels from one row's start to the next.
struct PixelView {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * stride + x]; }
  // The w x h part from (x, y), inside this view.
  PixelView Part(int x, int y, int w, int h) const {
    return {pixels + static_cast<std::size_t>(y) * stride + x, w, h, stride};
  }
};

// Three floats (r, g, b, 0..255) per pixel, row by row.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<float> rgb;
};

// Each output pixel is the mean of a factor x factor block of src; the size is src's divided by
// factor (at least 1 x 1; a partial block at the right or top is left out). Alpha is ignored.
void Downsample(const PixelView& src, int factor, RgbImage& out);

// Three box passes each way with this radius (close to a Gaussian); edges repeat their last
// pixel. radius 0 leaves the image as it is. scratch is reused between calls.
void BoxBlur(RgbImage& image, int radius, std::vector<float>& scratch);

// Writes the image as opaque pixels into dst (rows `dstStride` pixels apart).
void StoreOpaque(const RgbImage& image, std::uint32_t* dst, int dstStride);

// The region (x, y, w, h) of src scaled to dw x dh by area averaging, each channel multiplied by
// the tint's (0xRRGGBBAA, 8 bits each). Reads outside src repeat its edge. Fully transparent
// areas give 0.
void ResampleArea(const PixelView& src, int x, int y, int w, int h, int dw, int dh, std::uint32_t tintRgba,
                  std::vector<std::uint32_t>& out);
// The same, eight pixels a step where the processor allows (AVX2) and `wide` is set, else one
// at a time; both give the same pixels.
void ResampleAreaAt(const PixelView& src, int x, int y, int w, int h, int dw, int dh, std::uint32_t tintRgba,
                    std::vector<std::uint32_t>& out, bool wide);

// Blends the colour `rgb` (0x00RRGGBB) at alpha `a` over columns x0..x1-1 of rows y0..y1-1 of a
// frame of 0x00RRGGBB pixels, `stride` pixels a row, as the software renderer blends a fill: each
// channel becomes c * a / 255 + d * (255 - a) / 255 in whole numbers, the top byte 0.
void BlendFillRgb(std::uint32_t* pixels, int stride, int x0, int y0, int x1, int y1, std::uint32_t rgb,
                  std::uint8_t a);

// An opaque picture stretched over the rectangle (dx, dy, dw, dh) of an RGB888 frame, nearest
// sampled from the middle of each pixel and its colour multiplied by (r, g, b)/255, as SDL's
// software renderer copies it; only the part inside the frame rows/columns [x0, x1) x [y0, y1)
// is written.
void StretchModulateRgb(const PixelView& src, std::uint32_t* frame, int stride, int dx, int dy, int dw,
                        int dh, int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b);

// The same blended over the frame at alpha `a`, as SDL blends a tinted opaque picture: each
// channel c * t / 255 * a / 255 + d * (255 - a) / 255, every step rounded down.
void StretchBlendRgb(const PixelView& src, std::uint32_t* frame, int stride, int dx, int dy, int dw, int dh,
                     int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a);

// A picture with its own alpha blended at its own size over an RGB888 frame, its top-left pixel
// at (dx, dy), as SDL's software renderer copies a blended picture without a tint: a clear pixel
// leaves the frame alone, an opaque one replaces it, others give c * a / 256 + d * (255 - a) / 256
// per channel (each product rounded down on its own). Only the frame rows/columns [x0, x1) x
// [y0, y1) are written.
void BlendPictureRgb(const PixelView& src, std::uint32_t* frame, int stride, int dx, int dy, int x0, int y0,
                     int x1, int y1);

// The same with a tint, as SDL blends a tinted picture: alpha a * ta / 255 and each colour
// c * tc / 255, the colour then weighted by that alpha, c * a / 255 + d * (255 - a) / 255.
void BlendPictureTintedRgb(const PixelView& src, std::uint32_t* frame, int stride, int dx, int dy, int x0,
                           int y0, int x1, int y1, std::uint8_t tr, std::uint8_t tg, std::uint8_t tb,
                           std::uint8_t ta);

}  // namespace engine::pixels
