// Rich-text parsing, word wrap and link lookup over the laid-out text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "UiTestSupport.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace uitest {
namespace {

// Checks the path from markup to a clickable layout: ParseRichText turns tags into runs,
// LayoutText breaks the runs into placed segments, and FindLinkAt leads from a point through a
// segment back to a link number. Runs and lines are turned into strings, so a whole result is
// compared at once and a failure prints readably. The layout tests use FixedMeasurer, which makes
// positions simple sums of character widths and needs no font. This constant is the look outside
// any tag, so its size 20 is the base for relative sizes.
const TextStyle kBase{Color::White(), 20, false};

// A run written as "text|size|b|#rrggbbaa|link", the colour only when a tag set it.
std::string Describe(const TextRun& r) {
  // The size is cut to a whole number, so a fractional difference between runs would not show
  // here.
  std::string out = r.text + "|" + std::to_string(static_cast<int>(r.size));
  if (r.bold) out += "|b";
  if (r.hasColor) {
    char buf[16];
    // Rounding matters because a channel parsed from hex may come back just under its whole
    // number; a plain cast would then print 7f for 80. For channels from 0 to 1 the text takes 10
    // characters and the terminator, which fits in the buffer.
    std::snprintf(buf, sizeof buf, "|#%02x%02x%02x%02x", static_cast<int>(std::lround(r.color.r * 255)),
                  static_cast<int>(std::lround(r.color.g * 255)),
                  static_cast<int>(std::lround(r.color.b * 255)),
                  static_cast<int>(std::lround(r.color.a * 255)));
    out += buf;
  }
  // Link numbers start at 0, so a negative value marks a run outside any link.
  if (r.link >= 0) out += "|link" + std::to_string(r.link);
  return out;
}

std::vector<std::string> Describe(const RichText& t) {
  std::vector<std::string> out;
  for (const auto& r : t.runs) out.push_back(Describe(r));
  return out;
}

struct ParseCase {
  const char* source;
  std::vector<std::string> runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoRunsWithTheirLook) {
  EXPECT_EQ(Describe(ParseRichText(GetParam().source, kBase)), GetParam().runs);
}

// A colour without alpha becomes opaque, and the short form doubles each digit, so #00F reads as
// 0000ff. A percentage applies to the base size: 50% of 20 is 10. A tag with an unusable value
// stays in the text whole, while a stray closing tag disappears, and text on both sides of a
// dropped tag joins into one run, as in "xy".
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(ParseCase{"plain", {"plain|20"}}, ParseCase{"<b>bold</b> x", {"bold|20|b", " x|20"}},
                      ParseCase{"<color=#FF0000>r</color>g", {"r|20|#ff0000ff", "g|20"}},
                      ParseCase{"<color=#00ff0080>half</color>", {"half|20|#00ff0080"}},
                      ParseCase{"<color=\"#00F\">q</color>", {"q|20|#0000ffff"}},
                      ParseCase{"<color=red>n</color>", {"n|20|#ff0000ff"}},
                      ParseCase{"<size=40>big</size>small", {"big|40", "small|20"}},
                      ParseCase{"<size=50%>half</size>", {"half|10"}},
                      // Nesting: each closing tag restores the look outside it.
                      ParseCase{
                          "<b><color=#0000FF>a<size=50>b</size>c</color>d</b>e",
                          {"a|20|b|#0000ffff", "b|50|b|#0000ffff", "c|20|b|#0000ffff", "d|20|b", "e|20"}},
                      ParseCase{"<color=red>a<color=blue>b</color>c</color>",
                                {"a|20|#ff0000ff", "b|20|#0000ffff", "c|20|#ff0000ff"}},
                      // Not tags: kept as written.
                      ParseCase{"a < b > c", {"a < b > c|20"}},
                      ParseCase{"<foo>x</foo>", {"<foo>x</foo>|20"}},
                      ParseCase{"<color=#12>x", {"<color=#12>x|20"}},
                      ParseCase{"<color=nocolour>x", {"<color=nocolour>x|20"}},
                      ParseCase{"<size=-3>x", {"<size=-3>x|20"}}, ParseCase{"<b", {"<b|20"}},
                      // A closing tag with nothing open is dropped; italics have no face and are dropped too.
                      ParseCase{"</b>x<i>y</i>", {"xy|20"}}, ParseCase{"", {}}));

TEST(RichTextLinks, LinksAreNumberedInOrderWithTheirIds) {
  RichText t = ParseRichText(
      "Read <link=\"https://a.example/terms\">terms</link> and <link=privacy>policy</link>.", kBase);
  // Ids are accepted with or without quotes, and a run's link number is the index into this list.
  EXPECT_EQ(t.links, (std::vector<std::string>{"https://a.example/terms", "privacy"}));
  EXPECT_EQ(Describe(t),
            (std::vector<std::string>{"Read |20", "terms|20|link0", " and |20", "policy|20|link1", ".|20"}));
  EXPECT_EQ(t.PlainText(), "Read terms and policy.");
}

TEST(RichTextLinks, NestedLinkGivesWayToTheOuterOneAfterItCloses) {
  RichText t = ParseRichText("<link=a>x<link=b>y</link>z</link>", kBase);
  // Numbers follow the order in which links open. When the inner link closes, the outer one
  // resumes with its old number 0, so one link can cover several separate runs.
  EXPECT_EQ(Describe(t), (std::vector<std::string>{"x|20|link0", "y|20|link1", "z|20|link0"}));
}

TEST(RichTextLinks, WithRichTextOffTagsAreText) {
  RichText t = ParseRichText("<b>x</b>", kBase, false);
  EXPECT_EQ(Describe(t), (std::vector<std::string>{"<b>x</b>|20"}));
  EXPECT_TRUE(t.links.empty());
}

// The laid-out lines, each as its text.
std::vector<std::string> Lines(const TextBlock& block) {
  // Lines are rebuilt by grouping segments with the same top edge, highest first because y points
  // up. The float key is matched exactly, so this works only when the segments of a line share
  // precisely the same top.
  std::map<float, std::string, std::greater<>> byTop;
  for (const auto& s : block.segments) byTop[s.rect.y + s.rect.height] += s.text;
  std::vector<std::string> out;
  for (auto& [top, text] : byTop) out.push_back(text);
  return out;
}

struct WrapCase {
  const char* source;
  float width;
  std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

// Size 20: each character is 10 wide.
TEST_P(TextWrap, BreaksLinesWithinTheWidth) {
  FixedMeasurer m;
  TextLayoutSettings s;
  s.rect = {0, 0, GetParam().width, 500};
  s.baseSize = 20;
  TextBlock block = LayoutText(ParseRichText(GetParam().source, kBase), m, s);
  EXPECT_EQ(Lines(block), GetParam().lines);
  EXPECT_EQ(block.lineCount, static_cast<int>(GetParam().lines.size()));
}

// At 70 wide, "one two" fills the line with 7 * 10, so "three" wraps and the space at the break is
// dropped. A tag inside a word is no place to break: "bo" and "ld" stay together as 40. Chinese
// text has no spaces and may break between characters, three to a width of 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(WrapCase{"one two three", 1000, {"one two three"}},
                      WrapCase{"one two three", 70, {"one two", "three"}},
                      WrapCase{"one two", 70, {"one two"}},  // exactly the width fits
                      WrapCase{"a\nb", 1000, {"a", "b"}},
                      WrapCase{"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // too long: broken anywhere
                      WrapCase{"<b>bo</b>ld word", 40, {"bold", "word"}},  // one word over two runs
                      WrapCase{"找到所有单词", 30, {"找到所", "有单词"}}));

// Expected x values come from the 60 spare units across: 10, 10 + 30 or 10 + 60. The tops come
// from the 40 spare units in height: 80, 80 - 20 or 80 - 40.
TEST(TextLayoutAlignment, NineAnchorsPlaceTheBlock) {
  FixedMeasurer m;
  struct Case {
    TextAnchor anchor;
    float x, top;
  };
  // "abcd" is 40 x 20 in a 100 x 60 rect at (10, 20).
  for (Case c : {Case{TextAnchor::UpperLeft, 10, 80}, Case{TextAnchor::UpperCenter, 40, 80},
                 Case{TextAnchor::MiddleRight, 70, 60}, Case{TextAnchor::LowerCenter, 40, 40},
                 Case{TextAnchor::LowerLeft, 10, 40}}) {
    TextLayoutSettings s;
    s.rect = {10, 20, 100, 60};
    s.alignment = c.anchor;
    TextBlock block = LayoutText(ParseRichText("abcd", kBase), m, s);
    // The checks below read segments[0], so the test must stop here if the layout gave none.
    ASSERT_EQ(block.segments.size(), 1u);
    EXPECT_FLOAT_EQ(block.segments[0].rect.x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(block.segments[0].rect.y + block.segments[0].rect.height, c.top)
        << static_cast<int>(c.anchor);
  }
}

TEST(TextLayoutLinks, FindsTheLinkUnderAPointAcrossWrappedLines) {
  FixedMeasurer m;
  RichText t = ParseRichText("Read <link=\"a\">terms</link> and <link=\"b\">privacy</link>", kBase);
  TextLayoutSettings s;
  s.rect = {0, 0, 100, 100};  // lines: "Read terms", "and", "privacy"; tops at 100, 80, 60
  TextBlock block = LayoutText(t, m, s);
  ASSERT_EQ(Lines(block), (std::vector<std::string>{"Read terms", "and", "privacy"}));
  struct Probe {
    Vector2 point;
    int link;
  };
  // On the first line "Read " ends at x = 50, so 25 misses and 75 hits link 0. The last line,
  // "privacy", is 70 wide and spans y 40 to 60, so (35, 50) hits link 1, while (75, 50) lies past
  // its end and (35, 30) below it.
  for (Probe p : {Probe{{25, 90}, -1}, Probe{{75, 90}, 0}, Probe{{95, 81}, 0}, Probe{{20, 70}, -1},
                  Probe{{35, 50}, 1}, Probe{{75, 50}, -1}, Probe{{35, 30}, -1}})
    EXPECT_EQ(FindLinkAt(block, t, p.point), p.link) << p.point.x << "," << p.point.y;
}

TEST(TextLayoutLinks, UnwrappedSizeIgnoresTheWidth) {
  FixedMeasurer m;
  // The widest line sets the width, so the 20 units of "ab" do not count, while the height adds up
  // the lines, each by its own font size.
  Vector2 size = MeasureUnwrapped(ParseRichText("ab\n<size=40>cdef</size>", kBase), m, 1, 20);
  EXPECT_FLOAT_EQ(size.x, 80);  // "cdef" at 40: 4 * 20
  EXPECT_FLOAT_EQ(size.y, 60);  // 20 + 40
}

}  // namespace
}  // namespace uitest
