/*
 * Draws a string with the render fonts and answers size and link queries from the same cached
 * data. Queries go through Reparse first, which compares the public fields with those of the last
 * parse and, on a change, drops both the wrapped layout and the unwrapped measure. The layout has
 * a second key for the rectangle and the placement settings. Its segments index the runs of
 * parsed_, so both must stem from the same parse.
 */
#include "engine/ui/Text.h"

#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

class FontMeasurer final : public TextMeasurer {
 public:
  float Width(std::string_view utf8, float size, bool bold) const override {
    // Metrics are scaled by the size asked for over the font's own size: a font of size 40
    // measured for 30 counts at 0.75.
    Font& font = Font::Get(size, bold);
    return font.Measure(utf8) * Scale(font, size);
  }
  float LineHeight(float size) const override {
    Font& font = Font::Get(size, false);
    return font.lineHeight() * Scale(font, size);
  }
  static float Scale(const Font& font, float size) { return font.size() > 0 ? size / font.size() : 1; }
};

}  // namespace

const TextMeasurer& Text::Measurer() {
  static const FontMeasurer measurer;
  return measurer;
}

Rect Text::CurrentRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

bool Text::Reparse() {
  ParseKey key{text, fontSize, bold, supportRichText};
  if (key == parseKey_) return false;
  parseKey_ = std::move(key);
  // White is only a placeholder: OnDraw uses drawColor for runs without a colour tag, so a new
  // text colour needs no new parse.
  parsed_ = ParseRichText(text, TextStyle{Color::White(), fontSize, bold}, supportRichText);
  layoutValid_ = false;
  unwrappedValid_ = false;
  return true;
}

const RichText& Text::parsed() {
  Reparse();
  return parsed_;
}

const TextBlock& Text::layout() {
  Reparse();
  LayoutKey key{CurrentRect(), alignment, horizontalOverflow, verticalOverflow, lineSpacing};
  // The key holds no text or font size, so layoutValid_, cleared by Reparse, is what reveals a new
  // parse.
  if (!layoutValid_ || !(key == layoutKey_)) {
    TextLayoutSettings s;
    s.rect = key.rect;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.baseSize = fontSize;
    layout_ = LayoutText(parsed_, Measurer(), s);
    layoutKey_ = key;
    layoutValid_ = true;
  }
  return layout_;
}

float Text::preferredWidth() {
  Reparse();
  if (!unwrappedValid_ || unwrappedLineSpacing_ != lineSpacing) {
    unwrapped_ = MeasureUnwrapped(parsed_, Measurer(), lineSpacing, fontSize);
    unwrappedLineSpacing_ = lineSpacing;
    unwrappedValid_ = true;
  }
  return unwrapped_.x;
}

float Text::preferredHeight() {
  if (horizontalOverflow == HorizontalWrapMode::Overflow) {
    // Called to refresh unwrapped_, whose y is read next.
    preferredWidth();
    return unwrapped_.y;
  }
  return layout().height;
}

float Text::LayoutPreferredSize(int axis) const {
  auto* self = const_cast<Text*>(this);
  return axis == 0 ? self->preferredWidth() : self->preferredHeight();
}

int Text::GetLinkIndexAt(Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocal(screenPoint, local)) return -1;
  // layout() must come first: it brings parsed_ up to date, and the segments index into it.
  const TextBlock& block = layout();
  return FindLinkAt(block, parsed_, local);
}

std::string Text::GetLinkId(int index) {
  const RichText& p = parsed();
  if (index < 0 || index >= static_cast<int>(p.links.size())) return {};
  return p.links[index];
}

void Text::OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& /*rect*/, Color drawColor) {
  const TextBlock& block = layout();
  // drawColor is color * tint * alpha; a tagged colour keeps everything but the text colour's rgb.
  Color keep{tint().r, tint().g, tint().b, drawColor.a};
  for (const TextSegment& seg : block.segments) {
    const TextRun& run = parsed_.runs[seg.run];
    // The tag's own alpha multiplies the drawn alpha: 0.5 in the tag and 0.5 in drawColor give
    // 0.25.
    Color c = run.hasColor ? Color{run.color.r * keep.r, run.color.g * keep.g, run.color.b * keep.b,
                                   run.color.a * keep.a}
                           : drawColor;
    if (c.a <= 0) continue;
    Font& font = Font::Get(run.size, run.bold);
    float scale = font.size() > 0 ? run.size / font.size() : 1;
    // With y pointing up, the baseline lies one scaled ascent below the segment's top edge.
    Vector2 baseline{seg.rect.x, seg.rect.y + seg.rect.height - font.ascent() * scale};
    ctx.DrawTextRun(font, seg.text, baseline, c, xf, run.size);
  }
}

}  // namespace engine
