#pragma once
// Lays rich text out in a rectangle: word wrap within the width, explicit line breaks, the nine
// alignments, and the boxes of every piece so that links can be found under a point.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Text metrics in design pixels; the UI text asks the render font, tests use a fixed-width one.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Width(std::string_view utf8, float size, bool bold) const = 0;
  virtual float LineHeight(float size) const = 0;
};

struct TextLayoutSettings {
  Rect rect;  // the area, y up; lines start at its top
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1.0f;  // multiplies each line's height
  float baseSize = 32;       // height of an empty line
};

// One piece of one run on one line, in the rectangle's space (y up, rect = its box).
struct TextSegment {
  std::string text;
  int run = 0;
  Rect rect;
};

struct TextBlock {
  std::vector<TextSegment> segments;
  int lineCount = 0;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

TextBlock LayoutText(const RichText& text, const TextMeasurer& measurer, const TextLayoutSettings& settings);

// The link index (into RichText::links) whose text lies under the point, or -1.
int FindLinkAt(const TextBlock& block, const RichText& text, Vector2 point);

// Size of the text without wrapping (width of the widest explicit line, height of all lines).
Vector2 MeasureUnwrapped(const RichText& text, const TextMeasurer& measurer, float lineSpacing,
                         float baseSize);

}  // namespace engine
