/*
 * Breaks rich text into lines and places the pieces in a rectangle whose y axis points up.
 * LayoutText runs a Wrapper, which gathers characters into a word and commits it to the current
 * line at a space, a newline or a character that breaks anywhere. It then chooses the lines to
 * keep and positions their fragments from the top down. Segments carry only the index of their
 * run, so FindLinkAt must be given the same text that was laid out.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Length in bytes of the UTF-8 sequence that starts with this byte (a stray byte counts as one).
size_t CodepointLength(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xE3 is 1110 0011, which shifted right by 4 is
  // 0xE, so three bytes.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Ideographs and kana break anywhere, as those scripts put no spaces between words.
bool BreaksAnywhere(std::string_view cp) {
  if (cp.size() < 3) return false;
  auto b0 = static_cast<unsigned char>(cp[0]);
  // Joins the payload bits: E3 81 82 gives 0x3000 + 0x40 + 0x02 = 0x3042, which is above the limit
  // and so breakable.
  unsigned code = cp.size() == 3 ? ((b0 & 0x0F) << 12) | ((cp[1] & 0x3F) << 6) | (cp[2] & 0x3F)
                                 : 0x10000;  // four-byte sequences: treat as breakable too
  return code >= 0x2E80;
}

// Text from a single run, so it can be measured with one size and weight. Words and lines are
// lists of these because the look may change inside them.
struct Fragment {
  int run;
  std::string text;
};

struct Line {
  std::vector<Fragment> fragments;
  bool wrapped = false;  // began because the previous line was full
};

// The pending word waits in word_ and goes to the last line, so lines_ must never be empty; the
// constructor adds the first line, and empty text still yields one. The text and the measurer are
// held by reference and must outlive the wrapper. Run moves the lines out, so it serves one call.
class Wrapper {
 public:
  Wrapper(const RichText& text, const TextMeasurer& m, bool wrap, float maxWidth)
      : text_(text), m_(m), wrap_(wrap), maxWidth_(maxWidth) {
    lines_.emplace_back();
  }

  std::vector<Line> Run() {
    for (int r = 0; r < static_cast<int>(text_.runs.size()); ++r) {
      const std::string& s = text_.runs[r].text;
      size_t i = 0;
      while (i < s.size()) {
        // The clamp keeps a sequence cut short at the end of a run from reading past it.
        size_t n = std::min(CodepointLength(static_cast<unsigned char>(s[i])), s.size() - i);
        std::string_view cp(s.data() + i, n);
        i += n;
        if (cp == "\n") {
          FlushWord();
          // This line keeps wrapped false, so spaces before its text stay, unlike on a line begun
          // by wrapping.
          lines_.emplace_back();
        } else if (cp == "\r") {
          continue;
        } else if (cp == " " || cp == "\t") {
          FlushWord();
          AddSpace(r, std::string(cp));
        } else if (BreaksAnywhere(cp)) {
          // Committing the earlier word first, then this character as a word of its own, allows a
          // break on both sides of it.
          FlushWord();
          word_.push_back({r, std::string(cp)});
          FlushWord();
        } else {
          if (!word_.empty() && word_.back().run == r)
            word_.back().text += cp;
          else
            word_.push_back({r, std::string(cp)});
        }
      }
    }
    FlushWord();
    // Trailing spaces would otherwise count in the line's width and shift centred or right-aligned
    // text.
    for (auto& line : lines_) TrimTrailingSpaces(line);
    return std::move(lines_);
  }

 private:
  float WidthOf(const Fragment& f) const {
    const TextRun& run = text_.runs[f.run];
    return m_.Width(f.text, run.size, run.bold);
  }
  float WidthOf(const std::vector<Fragment>& fs) const {
    float w = 0;
    for (const auto& f : fs) w += WidthOf(f);
    return w;
  }
  static void Put(Line& line, const Fragment& f) {
    if (!line.fragments.empty() && line.fragments.back().run == f.run)
      line.fragments.back().text += f.text;
    else
      line.fragments.push_back(f);
  }
  void Break() {
    TrimTrailingSpaces(lines_.back());
    lines_.emplace_back();
    lines_.back().wrapped = true;
  }
  void TrimTrailingSpaces(Line& line) {
    while (!line.fragments.empty()) {
      std::string& t = line.fragments.back().text;
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
      if (!t.empty()) break;
      line.fragments.pop_back();
    }
  }
  bool LineHasText() const {
    for (const auto& f : lines_.back().fragments)
      if (f.text.find_first_not_of(" \t") != std::string::npos) return true;
    return false;
  }
  float CurrentWidth() const { return WidthOf(lines_.back().fragments); }

  void AddSpace(int run, std::string space) {
    Line& line = lines_.back();
    if (line.wrapped && !LineHasText()) return;  // no leading space on a wrapped line
    Put(line, {run, std::move(space)});
  }

  void FlushWord() {
    if (word_.empty()) return;
    std::vector<Fragment> word = std::move(word_);
    // A moved-from vector has no guaranteed content, so it is emptied before the next word
    // gathers.
    word_.clear();
    if (!wrap_) {
      for (const auto& f : word) Put(lines_.back(), f);
      return;
    }
    float w = WidthOf(word);
    // The 0.01 absorbs rounding in summed widths. With a limit of 100, a line at 60 and a word of
    // 50, 110 is too wide and the word starts a new line. A line that is still blank is not
    // broken, which would leave an empty line behind.
    if (LineHasText() && CurrentWidth() + w > maxWidth_ + 0.01f) Break();
    if (CurrentWidth() + w <= maxWidth_ + 0.01f) {
      for (const auto& f : word) Put(lines_.back(), f);
      return;
    }
    // Too long for a line of its own: break it between characters, at least one per line.
    for (const auto& f : word) {
      size_t i = 0;
      while (i < f.text.size()) {
        size_t n = std::min(CodepointLength(static_cast<unsigned char>(f.text[i])), f.text.size() - i);
        Fragment piece{f.run, f.text.substr(i, n)};
        i += n;
        // With a limit of 25 and characters 10 wide, abcde becomes ab, cd and e.
        if (LineHasText() && CurrentWidth() + WidthOf(piece) > maxWidth_ + 0.01f) Break();
        Put(lines_.back(), piece);
      }
    }
  }

  const RichText& text_;
  const TextMeasurer& m_;
  bool wrap_;
  float maxWidth_;
  std::vector<Line> lines_;
  std::vector<Fragment> word_;
};

// The tallest run decides: heights 20 and 40 with spacing 1.5 give 60. An empty line has no run to
// ask and takes the base size.
float LineHeightOf(const Line& line, const RichText& text, const TextMeasurer& m, float spacing, float base) {
  float h = 0;
  for (const auto& f : line.fragments) h = std::max(h, m.LineHeight(text.runs[f.run].size));
  if (line.fragments.empty()) h = m.LineHeight(base);
  return h * spacing;
}

// Both factors need TextAnchor to be numbered row by row, three to a row: 5 gives 5 % 3 = 2,
// factor 1, across and 5 / 3 = 1, factor 0.5, down.
float HorizontalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

TextBlock LayoutText(const RichText& text, const TextMeasurer& m, const TextLayoutSettings& s) {
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  std::vector<Line> lines = Wrapper(text, m, wrap, std::max(0.0f, s.rect.width)).Run();

  std::vector<float> heights;
  float total = 0;
  for (const auto& line : lines) {
    float h = LineHeightOf(line, text, m, s.lineSpacing, s.baseSize);
    // The first line is kept even if it is too tall. With lines of 40 in a height of 100, two fit
    // and the third, reaching 120, ends the loop.
    if (s.verticalOverflow == VerticalWrapMode::Truncate && !heights.empty() &&
        total + h > s.rect.height + 0.01f)
      break;
    heights.push_back(h);
    total += h;
  }

  TextBlock block;
  block.lineCount = static_cast<int>(heights.size());
  block.height = total;
  // For a rectangle from 0 to 100 and 40 of text, the top is at 100, 70 or 40 for factors 0, 0.5
  // and 1.
  float top = s.rect.y + s.rect.height - (s.rect.height - total) * VerticalFactor(s.alignment);
  for (size_t li = 0; li < heights.size(); ++li) {
    const Line& line = lines[li];
    std::vector<float> widths;
    float lineWidth = 0;
    for (const auto& f : line.fragments) {
      const TextRun& run = text.runs[f.run];
      widths.push_back(m.Width(f.text, run.size, run.bold));
      lineWidth += widths.back();
    }
    block.width = std::max(block.width, lineWidth);
    float x = s.rect.x + (s.rect.width - lineWidth) * HorizontalFactor(s.alignment);
    float bottom = top - heights[li];
    for (size_t fi = 0; fi < line.fragments.size(); ++fi) {
      const Fragment& f = line.fragments[fi];
      // Fragments share the line's bottom edge but keep their own height, so a small run beside a
      // large one gets a lower rectangle, which is also its link's hit area.
      float h = m.LineHeight(text.runs[f.run].size) * s.lineSpacing;
      block.segments.push_back(TextSegment{f.text, f.run, Rect{x, bottom, widths[fi], h}});
      x += widths[fi];
    }
    top = bottom;
  }
  return block;
}

int FindLinkAt(const TextBlock& block, const RichText& text, Vector2 point) {
  for (const auto& seg : block.segments) {
    int link = text.runs[seg.run].link;
    if (link >= 0 && seg.rect.Contains(point)) return link;
  }
  return -1;
}

// Newlines still split the text, so the width returned is that of the widest line.
Vector2 MeasureUnwrapped(const RichText& text, const TextMeasurer& m, float lineSpacing, float baseSize) {
  TextLayoutSettings s;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.lineSpacing = lineSpacing;
  s.baseSize = baseSize;
  TextBlock block = LayoutText(text, m, s);
  return {block.width, block.height};
}

}  // namespace engine
