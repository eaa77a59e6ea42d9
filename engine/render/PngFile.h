#pragma once
// PNG files read and written with libpng directly, in the engine's own pixel layout: 32-bit
// 0xAARRGGBB words (ARGB8888), straight alpha, top row first. Every PNG colour type and depth is
// read (palettes, grey, 16-bit and interlaced files are expanded to 8-bit ARGB; a transparent
// colour or palette entry becomes alpha), so a picture decodes straight into the buffer its
// texture keeps, with no intermediate surface. Errors are returned as text naming what failed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

inline constexpr int kMaxPngSide = 16384;  // larger files are refused, not allocated

class PngReader {
 public:
  PngReader();
  ~PngReader();
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  // Reads the file's header. False, with the reason in error(), when the file cannot be opened,
  // is not a PNG, is damaged or is larger than kMaxPngSide on a side.
  bool Open(const std::string& path);
  int width() const { return width_; }
  int height() const { return height_; }
  // The file stores no alpha and no transparent colour: every pixel is opaque.
  bool opaqueByFormat() const { return opaque_; }

  // Decodes every row into `argb`, rows `stride` pixels apart (stride >= width). Once per Open.
  // False, with the reason in error(), for a damaged or cut-short file (the rows are then partly
  // written).
  bool Read(std::uint32_t* argb, int stride);

  const std::string& error() const { return error_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
  std::string error_;
};

// Writes width x height pixels (0xAARRGGBB, rows `stride` pixels apart) as an 8-bit RGBA PNG.
// False, with the reason in *error, when the file cannot be made or written (a full disk included).
bool WritePng(const std::string& path, int width, int height, const std::uint32_t* argb, int stride,
              std::string* error);

}  // namespace engine
