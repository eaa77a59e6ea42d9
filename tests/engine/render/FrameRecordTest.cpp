// The kept frame, drawn onto a recording backend: what an opaque full-screen cover hides is left
// out (the frame's own clear and bars stay), captures are made again only when what lies under
// them was drawn differently, and a frame that repeats the last one is not drawn twice.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameRecord.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Checks which calls of a frame get through to the backend and which are left out. The
// FrameRecordTest cases feed a FrameRecord by hand, from Begin through the draws to Flush, and
// look at what a NullBackend recorded and which captures were asked for. The record lives through
// a whole test, so each frame is judged against the one before it and the order of frames matters.
// The window tests go through RenderContext instead and count what a stub window receives.
constexpr PixelRect kScreen{0, 0, 1080, 1920};
const OutRect kWhole{0, 0, 1080, 1920};

// Keeps the drawing order and skips textures and clips, so a list of colours tells which fills
// survived.
std::vector<Color> FillColours(const NullBackend& out) {
  std::vector<Color> colours;
  for (const DrawRecord& r : out.records())
    if (r.type == DrawRecord::Type::FillRect || r.type == DrawRecord::Type::Clear) colours.push_back(r.color);
  return colours;
}

class FrameRecordTest : public ::testing::Test {
 protected:
  // Starts a frame the way the tests need it: the backend's old records go first, so that what is
  // read after End belongs to this frame alone.
  void Begin() {
    out.ClearRecords();
    record.Begin(kScreen);
    record.Clear(kSetup);
    record.SetClip(&kScreen);
    // The clear and clip above count as the frame's setup, which a cover does not remove. That is
    // why kSetup heads the expected lists even where the fills after it are hidden.
    record.MarkSetupDone();
  }
  // Returns whether the frame was drawn; false means it was left out as a repeat. The callback
  // only notes the slot and makes no picture.
  bool End() {
    return record.Flush([this](int slot) { captures.push_back(slot); }, true);
  }

  static constexpr Color kSetup{0, 0, 0, 1};
  static constexpr Color kUnder{1, 0, 0, 1};
  static constexpr Color kCover{0, 0, 1, 1};
  // Half transparent, so a fill in this colour cannot hide what lies under it.
  static constexpr Color kOver{0, 1, 0, 0.5f};
  NullBackend out;
  // Built from the backend above, which therefore has to be declared first.
  FrameRecord record{out};
  std::vector<int> captures;
};

TEST_F(FrameRecordTest, AnOpaqueFullScreenCoverHidesWhatWasDrawnBeforeIt) {
  struct Case {
    const char* what;
    Color cover;
    OutRect coverRect;
    bool hides;
  };
  // The larger cover spans -10 to 1090 and -10 to 1930, past the screen on all sides. The short
  // one starts at x 1, so column 0 still shows what is beneath and nothing may be dropped.
  const Case cases[] = {
      {"opaque over the whole screen", kCover, kWhole, true},
      {"opaque, larger than the screen", kCover, {-10, -10, 1100, 1940}, true},
      {"translucent", {0, 0, 1, 0.9f}, kWhole, false},
      {"one pixel short", kCover, {1, 0, 1079, 1920}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Begin();
    record.FillRect({10, 10, 100, 100}, kUnder);
    const PixelRect clip{0, 0, 1080, 1920};
    record.SetClip(&clip);
    record.FillRect(c.coverRect, c.cover);
    record.FillRect({20, 20, 50, 50}, kOver);
    // The cases share one record, but the cover differs from case to case, so no frame counts as a
    // repeat.
    ASSERT_TRUE(End());
    const std::vector<Color> got = FillColours(out);
    const std::vector<Color> hidden{kSetup, c.cover, kOver};
    const std::vector<Color> all{kSetup, kUnder, c.cover, kOver};
    EXPECT_EQ(got, c.hides ? hidden : all);
    // The clip in force at the cover is set before it.
    int clips = 0;
    // One clip comes from Begin, the other is set just before the cover. Dropping the second along
    // with the hidden fill would leave 1.
    for (const DrawRecord& r : out.records()) clips += r.type == DrawRecord::Type::Clip;
    EXPECT_EQ(clips, 2);
  }
}

TEST_F(FrameRecordTest, CapturesAreMadeAgainOnlyWhenWhatLiesUnderThemChanges) {
  auto backdrop = Texture::CreateDynamic(8, 8, "backdrop");
  backdrop->SetOpaque(true);
  // The captured picture is opaque and drawn over the whole screen, so it is itself a cover: the
  // fill below needs drawing only when the capture has to be made from it.
  auto frame = [&](Color under, float blur) {
    Begin();
    record.FillRect({10, 10, 100, 100}, under);
    record.Capture(0, *backdrop, blur);
    record.DrawTexture(*backdrop, {0, 0, 8, 8}, kWhole, Color::White(), false, false);
    End();
  };
  frame(kUnder, 2);
  EXPECT_EQ(captures.size(), 1u) << "the first frame makes it";
  frame(kUnder, 2);
  EXPECT_EQ(captures.size(), 1u) << "the same frame under it: kept";
  EXPECT_EQ(FillColours(out), std::vector<Color>{kSetup}) << "and what it covers is not drawn";
  frame(kUnder, 3);
  EXPECT_EQ(captures.size(), 2u) << "another blur";
  // The blur stays at 3, so only the fill's colour can cause this capture.
  frame(kCover, 3);
  EXPECT_EQ(captures.size(), 3u) << "something else under it";
  EXPECT_EQ(FillColours(out), (std::vector<Color>{kSetup, kCover})) << "drawn, to be read";
}

TEST_F(FrameRecordTest, ACaptureACoverHidesIsNotMadeUnlessDrawnOverIt) {
  auto backdrop = Texture::CreateDynamic(8, 8, "backdrop");
  for (const bool usedAfter : {false, true}) {
    SCOPED_TRACE(usedAfter ? "drawn over the cover" : "hidden by the cover");
    // The record carries over from the first round, so only the list of captures starts empty.
    captures.clear();
    Begin();
    record.FillRect({10, 10, 100, 100}, usedAfter ? kUnder : kOver);  // new each time: not kept
    record.Capture(0, *backdrop, 1);
    record.DrawTexture(*backdrop, {0, 0, 8, 8}, {0, 0, 100, 100}, Color::White(), false, false);
    record.FillRect(kWhole, kCover);
    // This draw lies above the cover and shows the captured picture, so the capture must be made
    // although the cover hides the place where it was taken.
    if (usedAfter) record.DrawTexture(*backdrop, {0, 0, 8, 8}, {0, 0, 50, 50}, Color::White(), false, false);
    End();
    EXPECT_EQ(captures.size(), usedAfter ? 1u : 0u);
  }
}

TEST_F(FrameRecordTest, ACaptureTheCoverHidesNeitherForcesARepeatToBeDrawnNorAChangeToBeDrawnInFull) {
  auto backdrop = Texture::CreateDynamic(8, 8, "backdrop");
  // Only the translucent square above the cover depends on x; everything under the cover is the
  // same in each frame.
  auto frame = [&](float x) {
    Begin();
    record.FillRect({10, 10, 100, 100}, kUnder);
    record.Capture(0, *backdrop, 1);  // never made: nothing after the cover shows it
    record.DrawTexture(*backdrop, {0, 0, 8, 8}, {0, 0, 100, 100}, Color::White(), false, false);
    record.FillRect(kWhole, kCover);
    record.FillRect({x, 20, 50, 50}, kOver);
    return End();
  };
  std::vector<bool> drawn;
  for (float x : {20.0f, 20.0f, 20.0f}) drawn.push_back(frame(x));
  // New, first repeat, second repeat. Were the capture that is never made taken as still pending,
  // the third frame would be drawn too.
  EXPECT_EQ(drawn, (std::vector<bool>{true, true, false}));
  // The square moves from 20..70 to 40..90, so a strip from 20 to 90 holds the whole change.
  EXPECT_TRUE(frame(40));
  EXPECT_FALSE(record.changed().whole()) << "only around the square";
  EXPECT_TRUE(captures.empty());
}

TEST_F(FrameRecordTest, AFrameThatRepeatsTheLastIsDrawnOnceMoreThenLeftOut) {
  for (const bool reuses : {true, false}) {
    SCOPED_TRACE(reuses ? "the frame is kept between frames" : "a window's back buffer");
    record.SetReusesFrame(reuses);
    std::vector<bool> drawn;
    for (Color c : {kUnder, kUnder, kUnder, kUnder, kOver, kOver, kOver}) {
      Begin();
      record.FillRect({10, 10, 100, 100}, c);
      drawn.push_back(End());
    }
    // The four equal frames give drawn, drawn, left out, left out. The new colour starts the count
    // again, and its second repeat is left out. When the frame is not kept, all seven are drawn.
    const std::vector<bool> kept{true, true, false, false, true, true, false};
    EXPECT_EQ(drawn, reuses ? kept : std::vector<bool>(7, true));
  }
}

// A window: counts what reaches it; `uncovered` stands for the window system asking for a frame.
class CountingWindow final : public RenderBackend {
 public:
  Kind kind() const override { return Kind::Window; }
  int outputWidth() const override { return 108; }
  int outputHeight() const override { return 192; }
  std::uint64_t generation() const override { return 1; }
  bool BeginFrame() override { return true; }
  // Presenting answers the window system's request, so one full frame is enough after an uncover.
  void EndFrame() override {
    ++presents;
    uncovered = false;
  }
  void KeepFrame() override { ++kept; }
  bool keepsShownFrame() const override { return !uncovered; }
  // Even a surface that keeps its pixels cannot be relied on while uncovered, which forces a full
  // frame.
  bool keepsDrawnFrame() const override { return keepsDrawn && !uncovered; }
  void ShowOnly(const std::vector<PixelRect>& parts) override { shownParts.push_back(parts); }
  void Clear(Color) override { ++draws; }
  void FillRect(const OutRect&, Color) override { ++draws; }
  void DrawTexture(Texture&, const PixelRect&, const OutRect&, Color, bool, bool) override { ++draws; }
  void DrawGeometry(Texture*, const OutVertex*, int, const int*, int) override { ++draws; }
  void SetClip(const PixelRect*) override {}
  bool SetTarget(Texture*) override { return false; }
  bool ReadPixels(const PixelRect&, std::vector<std::uint32_t>&) override { return false; }
  bool SaveScreenshot(const std::string&) override { return false; }
  int presents = 0, kept = 0, draws = 0;
  // Starts true, as a new window has nothing on it yet and its first frame must be drawn.
  bool uncovered = true;
  bool keepsDrawn = false;
  std::vector<std::vector<PixelRect>> shownParts;  // per present told only parts changed
};

TEST(FrameRecordWindowTest, AnUnchangedFrameIsNeitherDrawnNorPresentedUntilTheWindowAsksForOne) {
  CountingWindow window;
  RenderContext ctx(window);
  auto frame = [&](Color c) {
    ASSERT_TRUE(ctx.BeginFrame(Color::Black()));
    ctx.FillRect({100, 100, 200, 200}, c);
    ctx.EndFrame();
  };
  const Color red{1, 0, 0, 1};
  // Five equal frames split into two presented and three kept.
  for (int i = 0; i < 5; ++i) frame(red);
  EXPECT_EQ(window.presents, 2) << "the first frame and its first repeat";
  EXPECT_EQ(window.kept, 3);
  const int draws = window.draws;
  window.uncovered = true;
  frame(red);
  EXPECT_EQ(window.presents, 3) << "uncovered: drawn again";
  EXPECT_GT(window.draws, draws);
  // The redraw after the uncover was itself a repeat, so this frame is kept at once and not drawn
  // a second time.
  frame(red);
  EXPECT_EQ(window.kept, 4);
  frame(Color{0, 1, 0, 1});
  EXPECT_EQ(window.presents, 4) << "changed";
}

TEST(FrameRecordWindowTest, AWindowThatKeepsItsFrameIsShownOnlyWhatChangedUntilUncovered) {
  for (const bool keepsDrawn : {false, true}) {
    SCOPED_TRACE(keepsDrawn ? "its surface keeps the frame" : "its back buffer is lost at each present");
    CountingWindow window;
    window.keepsDrawn = keepsDrawn;
    RenderContext ctx(window);
    auto frame = [&](float x) {
      ASSERT_TRUE(ctx.BeginFrame(Color::Black()));
      ctx.FillRect({x, 100, 50, 50}, Color{1, 0, 0, 1});
      ctx.EndFrame();
    };
    // Two equal frames settle the picture, so the third differs from it only by the moved square.
    frame(100);
    frame(100);
    frame(120);  // a small change: 120 design pixels over, in a 108-pixel-wide output
    if (!keepsDrawn) {
      EXPECT_TRUE(window.shownParts.empty()) << "drawn and shown in full";
      continue;
    }
    ASSERT_EQ(window.shownParts.size(), 1u);
    ASSERT_EQ(window.shownParts[0].size(), 1u);
    const PixelRect part = window.shownParts[0][0];
    // The output is a tenth of the design size: the old square covers 10 to 15 and the new one 12
    // to 17. The part shown must take in both, or a piece of the old square would stay on screen.
    EXPECT_LE(part.x, 10);  // the old square's place, 0.1 output pixels a design pixel
    EXPECT_GE(part.x + part.w, 17);
    // The move to 140 is as small as the last one, so only the uncover can be the reason that no
    // parts are reported.
    window.uncovered = true;
    frame(140);
    EXPECT_EQ(window.shownParts.size(), 1u) << "uncovered: drawn and shown in full";
  }
}

}  // namespace
}  // namespace engine
