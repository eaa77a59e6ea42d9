/*
 * Measures and draws world text of one or more lines. Render takes the block size from Size,
 * places the block around the object's origin by the anchor, then works down line by line. Both
 * split the text and scale the font the same way, so the measured block and the drawn lines agree.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {
constexpr float kUnitsPerPixel = 0.01f;  // 100 design pixels per world unit

// Empty text still gives one empty line, and "a\n" gives two, so a trailing newline adds a line of
// height.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}
}  // namespace

Vector2 TextMesh::Size() const {
  const Font& font = Font::Get(fontSize, bold);
  const float k = fontSize / static_cast<float>(font.size());
  float width = 0;
  int lines = 0;
  ForEachLine(text, [&](std::string_view line) {
    width = std::max(width, font.Measure(line) * k);
    ++lines;
  });
  return Vector2{width, font.lineHeight() * k * lineSpacing * static_cast<float>(lines)} * kUnitsPerPixel;
}

void TextMesh::Render(RenderContext& ctx, const Camera&) {
  const Font& font = Font::Get(fontSize, bold);
  const float k = fontSize / static_cast<float>(font.size());
  const Vector2 size = Size() / kUnitsPerPixel;  // in font pixels
  const float lineHeight = font.lineHeight() * k * lineSpacing;
  const Affine2 xf = WorldMatrix() * Affine2::Scaling({kUnitsPerPixel, kUnitsPerPixel});
  // A centred block of 200 by 80 has its left edge at -100 and its first line's top at (1 - 0.5) *
  // 80 = 40, with y going up.
  const float left = -anchor.x * size.x;
  float top = (1 - anchor.y) * size.y;
  ForEachLine(text, [&](std::string_view line) {
    const float w = font.Measure(line) * k;
    float x = left;
    if (alignment == TextAlignment::Center) x += (size.x - w) / 2;
    if (alignment == TextAlignment::Right) x += size.x - w;
    // The line's baseline sits its ascent below the line's top, centred in the line's height.
    const float baseline = top - (lineHeight - (font.ascent() + font.descent()) * k) / 2 - font.ascent() * k;
    ctx.DrawTextRun(font, line, {x, baseline}, color, xf, fontSize);
    top -= lineHeight;
  });
}

}  // namespace engine
