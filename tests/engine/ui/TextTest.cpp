// The UI text component: link lookup under a screen point, caching, preferred size.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Tests Text with real fonts, so expectations compare measurements instead of fixing exact widths.
// SetUp builds one label with two links, and MiddleOfLink goes from a laid-out segment through its
// run to a world point, whose x and y serve as the screen point. Without fonts SetUp skips before
// creating the label; the test bodies then do not run, so its null pointer is not used.
class TextTest : public UiTest {
 protected:
  void SetUp() override {
    if (!Font::Available()) GTEST_SKIP() << "DejaVu fonts are not installed";
    label = &Element("Policy", canvasObject, {100, 500}, {800, 300}).AddComponent<Text>();
    label->fontSize = 40;
    label->text =
        "Read the <link=\"https://example.org/user\">User Policy</link> and the "
        "<link=\"https://example.org/privacy\">Privacy Policy</link>.";
  }
  // The screen point at the middle of the first piece of a link.
  Vector2 MiddleOfLink(int link) {
    const TextBlock& block = label->layout();
    for (const TextSegment& s : block.segments)
      if (label->parsed().runs[s.run].link == link) {
        Vector2 local = s.rect.center();
        Vector3 world = label->rectTransform()->TransformPoint({local.x, local.y, 0});
        return {world.x, world.y};
      }
    ADD_FAILURE() << "no piece of link " << link;
    return {};
  }
  Text* label = nullptr;
};

TEST_F(TextTest, FindsTheLinkUnderAScreenPoint) {
  EXPECT_EQ(label->linkIds().size(), 2u);
  Vector2 user = MiddleOfLink(0), privacy = MiddleOfLink(1);
  EXPECT_EQ(label->GetLinkIndexAt(user), 0);
  EXPECT_EQ(label->GetLinkId(label->GetLinkIndexAt(user)), "https://example.org/user");
  EXPECT_EQ(label->GetLinkId(label->GetLinkIndexAt(privacy)), "https://example.org/privacy");
  EXPECT_EQ(label->GetLinkIndexAt({105, 795}), -1);  // "Read", plain text
  EXPECT_EQ(label->GetLinkIndexAt({50, 50}), -1);    // outside the text
  // There are only two links, and an index out of range gives an empty id rather than failing.
  EXPECT_EQ(label->GetLinkId(5), "");
}

TEST_F(TextTest, WrapsWithinItsWidthAndFollowsARectChange) {
  int wide = label->layout().lineCount;
  label->rectTransform()->SetSizeDelta({300, 300});
  // No Frame() runs after the resize, so layout() has to notice the new width by itself.
  EXPECT_GT(label->layout().lineCount, wide);
  for (const TextSegment& s : label->layout().segments) EXPECT_LE(s.rect.x + s.rect.width, 300.5f);
}

TEST_F(TextTest, LayoutIsCachedUntilSomethingChanges) {
  // Comparing addresses shows that the second call returns the same block. The line count is
  // copied because the block may be rebuilt later.
  const TextBlock* first = &label->layout();
  int lines = first->lineCount;
  EXPECT_EQ(&label->layout(), first);
  EXPECT_EQ(label->layout().lineCount, lines);
  label->text = "short";
  EXPECT_EQ(label->layout().lineCount, 1);
  EXPECT_TRUE(label->linkIds().empty());
}

TEST_F(TextTest, PreferredSizeFollowsTheTextAndItsSize) {
  label->text = "AA";
  float two = label->preferredWidth();
  label->text = "AAAA";
  float four = label->preferredWidth();
  EXPECT_GT(four, 1.8f * two);
  label->fontSize = 80;
  // Doubling the font size should double the width; the 5% allows for glyph rounding. If four were
  // 100, anything from 195 to 205 would pass.
  EXPECT_NEAR(label->preferredWidth(), 2 * four, 0.05f * four);
  EXPECT_GT(label->preferredHeight(), 80);
}

}  // namespace
}  // namespace uitest
