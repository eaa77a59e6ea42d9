// SVG pictures rasterised at the size asked for or drawn at, and what a bad file gives.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SvgSprite.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SvgImage.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::Near;
using rendertest::Show;

namespace {

// As fractions this is (0.2, 0.4, 0.8); Near's default tolerance of 0.03 lets a channel be off by
// 7 steps of 255.
const Color kDotBlue = Color::FromRgb(0x3366CC);
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// The resources path, the sprite cache and the chosen SVG library are not members of the fixture
// and outlast a test, so SetUp and TearDown set and restore them around each one.
class SvgSpriteTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    saved = Paths::resourcesPath();
    Paths::SetResourcesPath(std::string(WW_FIXTURE_DIR) + "/svg");
    ClearSvgSpriteCache();
  }
  void TearDown() override {
    // A test may have named another library; without this the next tests would rasterise with that
    // one.
    UseSvgLibrary(ImageLibrary::kDefaultName);
    ClearSvgSpriteCache();
    Paths::SetResourcesPath(saved);
  }
  // An SvgImage of `size` design pixels with its lower-left corner at `pos` on a new canvas.
  SvgImage& Picture(const std::string& svg, Vector2 pos, Vector2 size) {
    Object& canvas = Object::CreateUI("Canvas", nullptr);
    canvas.AddComponent<Canvas>();
    Object& o = Object::CreateUI("Picture", &canvas);
    RectTransform* rt = o.rectTransform();
    // Both anchors sit in the canvas's lower-left corner, so the size delta is the full size and,
    // with the pivot at (0, 0), the position is that of the picture's own lower-left corner.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    auto& image = o.AddComponent<SvgImage>();
    image.svg = svg;
    return image;
  }
  std::string saved;
};

TEST_F(SvgSpriteTest, RasterisesAtEachSizeAskedForAndReusesASize) {
  for (int size : {16, 96}) {
    SCOPED_TRACE(size);
    SpritePtr s = LoadSvgSprite("pictures/dot", size, size);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelSize(), Vector2(static_cast<float>(size), static_cast<float>(size)));
    EXPECT_TRUE(Near(s->texture()->GetPixel(size / 2, size / 2), kDotBlue));
    EXPECT_EQ(s->texture()->GetPixel(0, 0).a, 0) << "the corners lie outside the disc";
    // Counted after the first load, so the second must both return the same sprite and leave the
    // count alone.
    const long long made = Texture::createdCount();
    EXPECT_EQ(LoadSvgSprite("pictures/dot", size, size), s);
    EXPECT_EQ(Texture::createdCount(), made);
  }
}

// The picture is four times as wide as tall. A box of 400 x 20 is limited by its height, giving 20
// * 4 = 80 across; 60 x 0 leaves the height open, giving 60 / 4 = 15.
TEST_F(SvgSpriteTest, KeepsThePicturesShapeInsideTheBox) {
  struct Case {
    int width, height;
    Vector2 expected;
  } cases[] = {
      {200, 200, {200, 50}},  // wider box than tall: led by the width
      {400, 20, {80, 20}},    // flatter box than the picture: led by the height
      {0, 30, {120, 30}},     // one side given
      {60, 0, {60, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SpritePtr s = LoadSvgSprite("pictures/wide", c.width, c.height);
    ASSERT_TRUE(s);
    // The reader may round a side up by a pixel.
    EXPECT_NEAR(s->pixelSize().x, c.expected.x, 1);
    EXPECT_NEAR(s->pixelSize().y, c.expected.y, 1);
  }
}

TEST_F(SvgSpriteTest, ABrokenOrMissingFileGivesNullAndOneLogLine) {
  LogCapture log;
  EXPECT_EQ(LoadSvgSprite("pictures/broken", 32, 32), nullptr);
  EXPECT_TRUE(log.Contains("broken.svg"));
  // Emptied so that the next check sees only what the second request logs. That request asks for
  // another size, which shows that the report is kept by file and not by file and size.
  log.Clear();
  EXPECT_EQ(LoadSvgSprite("pictures/broken", 64, 64), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "one report per file";

  EXPECT_EQ(LoadSvgSprite("pictures/none", 32, 32), nullptr);
  EXPECT_TRUE(log.Contains("pictures/none"));
  EXPECT_EQ(LoadSvgSprite("../pictures/dot", 32, 32), nullptr);
  // One side may be 0, but with both at 0 nothing gives a size to rasterise at, and the result is
  // null even for a good picture.
  EXPECT_EQ(LoadSvgSprite("pictures/dot", 0, 0), nullptr);
}

// The design is 1080 x 1920, so a 540 x 960 window shows it at half size and 200 design pixels
// cover 100 output pixels; at 1080 x 1920 they cover 200.
TEST_F(SvgSpriteTest, AnImageIsRasterisedAtTheSizeTheWindowShowsIt) {
  struct Case {
    int windowWidth, windowHeight;
    float shown;  // output pixels of a 200-pixel design square
  } cases[] = {{540, 960, 100}, {1080, 1920, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowWidth);
    ClearSvgSpriteCache();
    UseHeadless(c.windowWidth, c.windowHeight);
    // The square runs from (440, 860) to (640, 1060), which puts its centre at (540, 960), the
    // point read below.
    SvgImage& image = Picture("pictures/dot", {440, 860}, {200, 200});
    Frame();
    ASSERT_TRUE(image.sprite);
    const Vector2 px = image.sprite->pixelSize();
    EXPECT_GE(px.x, c.shown);
    // The raster may be larger than what is shown, by one PixelStep at most, but not smaller,
    // which would blur it.
    EXPECT_LE(px.x, c.shown + static_cast<float>(SvgImage::PixelStep(c.shown)));
    EXPECT_NEAR(image.NativeSize().x, 200, 1) << "native size stays in design pixels";
    const Color centre = PixelAt(540, 960);
    EXPECT_TRUE(Near(centre, kDotBlue)) << Show(centre);
    const SpritePtr first = image.sprite;
    Frame();
    EXPECT_EQ(image.sprite, first) << "a steady picture is rasterised once";
    // The image's parent is the canvas Picture made; it goes before the next case builds its own.
    Object::DestroyImmediate(&image.gameObject().transform().parent()->gameObject());
  }
}

// The first frame is shown at once: pictures are made ahead only from the next one on.
TEST_F(SvgSpriteTest, NothingIsMadeAheadInTheFirstFrame) {
  UseHeadless(540, 960);
  SvgImage& image = Picture("pictures/dot", {100, 100}, {200, 200});
  // Switched off before any frame runs, so a sprite that turns up later was made ahead and not for
  // drawing.
  image.gameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(image.sprite) << "made in the first frame";
  Frame();
  EXPECT_TRUE(image.sprite) << "not made ahead in the second";
}

// A page built off is made ready over the frames before it opens: opening it, at rest or with a
// pop-in from a smaller card through an overshoot, rasterises nothing.
TEST_F(SvgSpriteTest, APageNotYetOpenHasItsPicturesReadyWhenItOpens) {
  struct Case {
    const char* name;
    std::vector<float> scales;  // of the card, a frame each, from the opening on
  } cases[] = {
      {"at rest", {1, 1}},
      {"popped in", {0.7f, 0.8f, 0.95f, 1.05f, 1.02f, 1}},
  };
  UseHeadless(1080, 1920);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSvgSpriteCache();
    Object& canvas = Object::CreateUI("Canvas", nullptr);
    canvas.AddComponent<Canvas>();
    Object& page = Object::CreateUI("Page", &canvas);
    page.SetActive(false);
    Object& card = Object::CreateUI("Card", &page);
    // Page and card both stretch over their whole parent, so the picture's design coordinates hold
    // inside the card at scale 1.
    for (Object* full : {&page, &card}) {
      full->rectTransform()->SetAnchors({0, 0}, {1, 1});
      full->rectTransform()->SetSizeDelta({0, 0});
    }
    // The card waits at the scale it will open with, 0.7 for the pop-in, so the picture made ahead
    // must not be sized for that scale alone.
    card.transform().SetLocalScale({c.scales.front(), c.scales.front(), 1});
    SvgImage& image = Picture("pictures/dot", {440, 860}, {200, 200});
    // Picture puts the image on a canvas of its own. That canvas is fetched before the move, since
    // afterwards the parent link leads to the card, and destroyed only once the image has left it.
    Object& spare = image.gameObject().transform().parent()->gameObject();
    image.gameObject().SetParent(&card, false);
    Object::DestroyImmediate(&spare);
    // The first frame makes nothing ahead, so one would not be enough.
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_TRUE(image.sprite) << "made before the page opens";

    // Taken while the page is still closed, so a texture made in the opening frame counts too. The
    // overshoot to 1.05 shows the picture 210 pixels wide and must still be served by the one
    // already there.
    const long long made = Texture::createdCount();
    page.SetActive(true);
    for (float scale : c.scales) {
      card.transform().SetLocalScale({scale, scale, 1});
      Frame();
      EXPECT_EQ(Texture::createdCount(), made) << "at scale " << scale;
    }
    // Both lists end at scale 1, where the 200 design pixels are 200 output pixels in this window.
    EXPECT_GE(image.sprite->pixelSize().x, 200) << "sharp at rest";
    const Color centre = PixelAt(540, 960);
    EXPECT_TRUE(Near(centre, kDotBlue)) << Show(centre);
    Object::DestroyImmediate(&canvas);
  }
}

// At the ribbon's height of 100 the 4:1 picture is 400 wide, so a border of a quarter is 100 and
// the ends cover 100 to 200 and 800 to 900. Stretched as a whole, the end quarters would be 200
// wide and take in the samples at 250 and 750, which must be blue.
TEST_F(SvgSpriteTest, ASlicedPictureKeepsItsEndsAtAnyWidth) {
  UseHeadless(1080, 1920);
  SvgImage& ribbon = Picture("pictures/wide", {100, 900}, {800, 100});
  ribbon.type = Image::Type::Sliced;
  ribbon.svgBorder = {0.25f, 0, 0.25f, 0};
  Frame();
  struct Case {
    float x;
    Color expected;
  } cases[] = {{150, kRed}, {250, kBlue}, {500, kBlue}, {750, kBlue}, {850, kRed}};
  for (const auto& c : cases) {
    const Color got = PixelAt(c.x, 950);
    EXPECT_TRUE(Near(got, c.expected)) << c.x << ": " << Show(got);
  }
}

TEST_F(SvgSpriteTest, AnImageWithABrokenPictureDrawsNothing) {
  UseHeadless(540, 960);
  // The black background gives the pixel under the missing picture a known colour.
  MakeCamera("Main Camera", Color::Black());
  LogCapture log;
  SvgImage& image = Picture("pictures/broken", {440, 860}, {200, 200});
  Frame();
  // A second frame, so that a failure reported again on each frame would show as a second line.
  Frame();
  EXPECT_EQ(image.sprite, nullptr);
  EXPECT_TRUE(Near(PixelAt(540, 960), Color::Black())) << "no white box in its place";
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The two libraries fail at different steps: the first cannot be opened at all, the second opens
// but lacks the function needed. Both must end in the same warning, each with its own reason.
TEST_F(SvgSpriteTest, ALibraryThatCannotRasteriseGivesOneWarningAndNoPictures) {
  UseHeadless(540, 960);
  MakeCamera("Main Camera", Color::Black());
  struct Case {
    const char* library;
    const char* reason;
  } cases[] = {
      {"libwordwheel-no-such-image-library.so", "cannot open shared object file"},
      {"libm.so.6", "it has no IMG_LoadSizedSVG_RW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    ClearSvgSpriteCache();
    UseSvgLibrary(c.library);
    // A new capture for each case, so the line count below belongs to this library alone.
    LogCapture log;
    SvgImage& image = Picture("pictures/dot", {440, 860}, {200, 200});
    Frame();
    Frame();
    EXPECT_EQ(image.sprite, nullptr);
    // A different picture, asked for directly: the warning is given once for the library, not once
    // per picture.
    EXPECT_EQ(LoadSvgSprite("pictures/wide", 60, 0), nullptr);
    EXPECT_TRUE(Near(PixelAt(540, 960), Color::Black())) << "nothing drawn in its place";
    const auto lines = log.Lines();
    // Stops the test here when there is no line, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(std::string("No SVG pictures: SDL_image (") + c.library + ") cannot be loaded"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    Object::DestroyImmediate(&image.gameObject().transform().parent()->gameObject());
  }
  // Named again, the real library draws: the refusal is not kept past a new name.
  ClearSvgSpriteCache();
  UseSvgLibrary(ImageLibrary::kDefaultName);
  SpritePtr s = LoadSvgSprite("pictures/dot", 16, 16);
  ASSERT_TRUE(s);
  EXPECT_TRUE(Near(s->texture()->GetPixel(8, 8), kDotBlue));
}

}  // namespace
