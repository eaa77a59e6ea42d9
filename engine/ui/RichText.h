#pragma once
// Rich-text markup: <color=#RRGGBB[AA]> or <color=name>, <b>, <size=N>, <link="id">, each closed by
// its </tag>. Tags nest; a tag that is not understood stays in the text as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text with one look. link is the index into RichText::links, or -1. hasColor: the
// colour came from a <color> tag (else it is the base colour).
struct TextRun {
  std::string text;
  Color color;
  float size = 0;
  bool bold = false;
  int link = -1;
  bool hasColor = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct RichText {
  std::vector<TextRun> runs;       // adjacent runs always differ in look
  std::vector<std::string> links;  // link ids in order of appearance
  std::string PlainText() const;
};

struct TextStyle {
  Color color;
  float size = 32;
  bool bold = false;
};

// richText false: the source is taken literally (one run).
RichText ParseRichText(std::string_view source, const TextStyle& base, bool richText = true);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan,
// magenta, orange, purple, grey/gray, brown, lightblue, darkblue, lime, maroon, navy, olive, silver,
// teal, fuchsia, aqua); an optional pair of quotes around it is allowed.
bool ParseColor(std::string_view text, Color& out);

}  // namespace engine
