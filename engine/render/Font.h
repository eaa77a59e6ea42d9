#pragma once
// Fonts: DejaVu Sans regular and bold at any size, opened once per (face, pixel size) and kept.
// Metrics are in design pixels and do not depend on the window size, so layout is the same at
// every window size. Glyph pictures are made per (face, pixel size, character) and cached within a budget.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// One cached glyph picture (white, coverage in alpha) and where it sits relative to the pen.
struct Glyph {
  TexturePtr texture;  // null for blank glyphs (space)
  float offsetX = 0;   // left edge of the picture from the pen, in the face's pixels
  float top = 0;       // top edge of the picture above the baseline, in the face's pixels
  float advance = 0;   // in the face's pixels
};

class Font {
 public:
  // The font of a size (design pixels, rounded to a whole pixel, at least 1) and weight.
  // Never null: when DejaVu is missing the error is logged once and text draws nothing.
  static Font& Get(float size, bool bold = false);
  // Frees every font and glyph (tests; the caches also free themselves at exit).
  static void ClearCache();
  // Paths of the two faces; an error message (what, where, how to fix) when they are missing.
  static std::string RegularPath();
  static std::string BoldPath();
  static bool Available(std::string* error = nullptr);
  // Glyph pictures made since start (tests check the cache).
  static long long glyphsRendered();
  // Glyph pictures are kept by last use within the current engine's GlyphBudget; this is the
  // pixel bytes (width x height x 4) they hold now.
  static size_t glyphPictureBytes();
  // Tests: other face files (empty: the DejaVu defaults). Clears the cache.
  static void SetFontPaths(std::string regular, std::string bold);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int size() const { return size_; }
  bool bold() const { return bold_; }
  bool valid() const { return valid_; }

  // Design-pixel metrics at this font's own size.
  float ascent() const { return ascent_; }    // above the baseline, > 0
  float descent() const { return descent_; }  // below the baseline, > 0
  float lineHeight() const { return lineHeight_; }
  // Advance of cp after prev (kerning included; prev 0 = none).
  float Advance(char32_t cp, char32_t prev = 0) const;
  float Kerning(char32_t prev, char32_t cp) const;
  // Width of a run of UTF-8 text (sum of advances with kerning).
  float Measure(std::string_view utf8) const;
  bool HasGlyph(char32_t cp) const;

  // The picture of cp at pixelSize (the design size times the output scale). Missing characters
  // give the face's box glyph.
  const Glyph& GlyphAt(char32_t cp, int pixelSize) const;

 private:
  Font(int size, bool bold);
  struct Face;
  Face& FaceAt(int pixelSize) const;

  int size_;
  bool bold_;
  bool valid_ = false;
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  mutable std::unordered_map<char32_t, float> advances_;
  mutable std::unordered_map<std::uint64_t, float> kerning_;
  // One per pixel size drawn; the first is at size_ and gives the metrics.
  mutable std::vector<std::unique_ptr<Face>> faces_;
};

// Decodes one UTF-8 code point at text[i] and moves i past it (bad bytes give U+FFFD).
char32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace engine
