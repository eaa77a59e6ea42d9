#pragma once
// Text: a string drawn in the rectangle with the render fonts. Rich text (<color>, <b>, <size>,
// <link="id">) unless supportRichText is off; wraps within the rectangle's width unless the
// horizontal overflow is Overflow. The parsed text and its layout are cached until the text, its
// settings or the rectangle change; glyph pictures are cached by the fonts.
// Colours from <color> tags keep the text colour's alpha, the tint and the canvas groups' alpha.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  float fontSize = 32;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1;

  // The link under a screen point (design pixels): its index into linkIds(), or -1.
  int GetLinkIndexAt(Vector2 screenPoint);
  // "" for an index out of range.
  std::string GetLinkId(int index);
  const std::vector<std::string>& linkIds() { return parsed().links; }

  // The text as parsed and as laid out in the rectangle's local space (what is drawn).
  const RichText& parsed();
  const TextBlock& layout();
  // Width of the text without wrapping; height of the text wrapped in the current width.
  float preferredWidth();
  float preferredHeight();

  float LayoutPreferredSize(int axis) const override;
  float LayoutFlexibleSize(int /*axis*/) const override { return -1; }

  // The metrics the text uses (the render fonts).
  static const TextMeasurer& Measurer();

 protected:
  void OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor) override;

 private:
  struct ParseKey {
    std::string text;
    float fontSize = -1;
    bool bold = false, rich = true;
    bool operator==(const ParseKey&) const = default;
  };
  struct LayoutKey {
    Rect rect;
    TextAnchor alignment;
    HorizontalWrapMode horizontal;
    VerticalWrapMode vertical;
    float lineSpacing;
    bool operator==(const LayoutKey& o) const {
      return rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
             rect.height == o.rect.height && alignment == o.alignment && horizontal == o.horizontal &&
             vertical == o.vertical && lineSpacing == o.lineSpacing;
    }
  };
  bool Reparse();  // true when the parse changed
  Rect CurrentRect() const;

  ParseKey parseKey_;
  RichText parsed_;
  bool layoutValid_ = false;
  LayoutKey layoutKey_{};
  TextBlock layout_;
  bool unwrappedValid_ = false;
  float unwrappedLineSpacing_ = 0;
  Vector2 unwrapped_{0, 0};
};

}  // namespace engine
