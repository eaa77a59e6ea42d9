// A small scene drawn by the headless software renderer, checked pixel by pixel: the camera's
// background, a sprite, a line, and a screen overlay quad drawn over them.
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::Near;
using rendertest::RenderTest;
using rendertest::Show;

namespace {

// Scenes of sprites, lines, text and overlay passes are rendered by the headless backend and
// judged by the pixels read back. One world unit covers 100 design pixels around the centre (540,
// 960), with y pointing up. Most tests use a 540 x 960 output, half the 1080 x 1920 design. The
// backend is chosen first, then the scene and its overlay passes are set up, and Frame draws them
// before anything is read.
const Color kSky = Color::FromRgb(0x2040A0);
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kYellow{1, 1, 0, 1};

class HeadlessSceneTest : public RenderTest {
 protected:
  // World positions become 540 + 100 * x and 960 + 100 * y, so the box centre (-2, 3) lands on
  // (340, 1260). The probes in the tests rely on these places, so moving an object here means
  // moving them too.
  void BuildScene() {
    MakeCamera("Main Camera", kSky);
    MakeSquare("box", -2, 3, 2, kRed);  // design (240..440, 1160..1360)
    auto& line = Object::Create("line").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {1, -2, 0});  // design (640, 760) to (940, 760), 50 px wide
    line.SetPosition(1, {4, -2, 0});
    line.SetWidth(0.5f, 0.5f);
    line.SetColors(kGreen, kGreen);
    // The overlay covers the box's right half.
    renderer->AddOverlayPass(0, [](RenderContext& ctx) { ctx.FillRect({340, 1160, 400, 200}, kYellow); });
  }
};

TEST_F(HeadlessSceneTest, SpriteLineAndOverlayLandWhereTheyShould) {
  UseHeadless(540, 960);
  BuildScene();
  Frame();
  // The line covers y 735 to 785, which puts the probe at 740 just inside and the one at 800 just
  // above. The overlay covers x 340 to 740: at 400 it hides the box, at 600 it lies on the
  // background alone.
  struct Case {
    const char* what;
    float x, y;
    Color expected;
  } cases[] = {
      {"background", 40, 40, kSky},
      {"background right of the line", 1040, 760, kSky},
      {"sprite, left half", 280, 1260, kRed},
      {"left of the sprite", 200, 1260, kSky},
      {"overlay over the sprite", 400, 1260, kYellow},
      {"overlay past the sprite", 600, 1300, kYellow},
      {"line middle", 790, 760, kGreen},
      {"line edge inside", 790, 740, kGreen},
      {"above the line", 790, 800, kSky},
  };
  for (const auto& c : cases) {
    const Color got = PixelAt(c.x, c.y);
    EXPECT_TRUE(Near(got, c.expected)) << c.what << ": got " << Show(got) << " want " << Show(c.expected);
  }
}

TEST_F(HeadlessSceneTest, LaterFramesLookLikeTheFirst) {
  // From the second frame on, steady pictures are drawn from ready-scaled copies.
  UseHeadless(540, 960);
  BuildScene();
  auto& tinted = MakeSquare("tinted", 2, 6, 3, {0.2f, 0.6f, 1, 0.5f});
  tinted.sortingOrder = 5;
  // A picture from a file: the renderer alone keeps its pixels once it is uploaded.
  const auto dir = std::filesystem::temp_directory_path() / ("render_bake_" + std::to_string(::getpid()));
  // The process id in the name keeps test processes running side by side out of each other's
  // files.
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "half.png").string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  // SDL_FillRect writes the value without blending, so the alpha of 0x80 reaches the file as it
  // is.
  SDL_FillRect(s, nullptr, 0x80FF8000u);  // orange at half alpha
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
  auto& picture = MakeSquare("picture", -3, -6, 2, {1, 1, 1, 0.5f});
  picture.sprite = Sprite::Create(Texture::Load(file), {}, {0.5f, 0.5f}, 8);
  Frame();
  // In order: the box's uncovered left half, the tinted square's centre, the line, and the centre
  // of the picture from the file.
  const Vector2 probes[] = {{280, 1260}, {740, 1560}, {790, 760}, {240, 360}};
  Color first[4], later[4];
  // The first frame's colours have to be taken now, before the next frames draw over them.
  for (int i = 0; i < 4; ++i) first[i] = PixelAt(probes[i].x, probes[i].y);
  for (int i = 0; i < 3; ++i) Frame();
  for (int i = 0; i < 4; ++i) later[i] = PixelAt(probes[i].x, probes[i].y);
  // The count of baked copies is asked of SdlBackend itself; with another backend the cast gives
  // null and the test ends before using it.
  auto* sdl = dynamic_cast<SdlBackend*>(&renderer->backend());
  ASSERT_NE(sdl, nullptr);
  EXPECT_GE(sdl->bakedCount(), 3);  // the box, the tinted square, the picture
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(first[i], later[i], 0.02f)) << i << ": " << Show(first[i]) << " then " << Show(later[i]);
  // Half of the tint over half of the sky: red is (0.2 + 0.125) / 2, about 0.16.
  EXPECT_TRUE(Near(later[1], Lerp(kSky, {0.2f, 0.6f, 1, 1}, 0.5f), 0.03f)) << Show(later[1]);
  // The file's alpha of one half times the sprite's own one half leaves a quarter, so three
  // quarters of the sky show through.
  EXPECT_TRUE(Near(later[3], Lerp(kSky, {1, 0.5f, 0, 1}, 0.25f), 0.03f)) << Show(later[3]);
  std::filesystem::remove_all(dir);
}

TEST_F(HeadlessSceneTest, LetterboxBarsStayBlackInAWideWindow) {
  UseHeadless(1000, 960);  // design 1080x1920 scaled 0.5 is 540 wide: bars of 230 px
  BuildScene();
  Frame();
  std::vector<std::uint32_t> px;
  // ReadPixels takes output pixels, not the design coordinates PixelAt takes. Column 10 lies in
  // the left bar, which ends at 230.
  ASSERT_TRUE(renderer->backend().ReadPixels({10, 480, 1, 1}, px));
  // The mask drops the alpha byte, so only the colour has to be black.
  EXPECT_EQ(px[0] & 0xFFFFFFu, 0u);
  // Column 500 is inside the picture, which runs from 230 to 770, so the sky must show even near
  // the top.
  ASSERT_TRUE(renderer->backend().ReadPixels({500, 10, 1, 1}, px));
  EXPECT_NE(px[0] & 0xFFFFFFu, 0u);
}

TEST_F(HeadlessSceneTest, ScreenshotWritesThePngOfTheFrame) {
  UseHeadless(540, 960);
  BuildScene();
  Frame();
  const auto dir = std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "frame.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  // A loaded PNG may have another pixel layout. Converting gives a new surface with one 32-bit
  // word per pixel, which the read below depends on, and the loaded one can then be freed.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 540);
  EXPECT_EQ(argb->h, 960);
  // The sprite's left half, at design (280, 1260): output (140, 960 - 630).
  const auto* row =
      reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + 330 * argb->pitch);
  // The row was reached through the pitch, in bytes, because rows may be padded; 140 then counts
  // whole pixels.
  EXPECT_EQ(row[140] & 0xFFFFFFu, 0xFF0000u);
  SDL_FreeSurface(argb);
  std::filesystem::remove_all(dir);
}

TEST_F(HeadlessSceneTest, ScreenshotIntoAMissingFolderFailsWithAMessage) {
  UseHeadless(54, 96);
  Frame();
  // Capturing starts before the call so that the message it logs is caught.
  LogCapture log;
  EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/x/frame.png"));
  EXPECT_TRUE(log.Contains("frame.png"));
}

// A page coming to rest would make every ready-scaled copy in one frame; past a screenful the
// rest wait for the next frame.
TEST(HeadlessBakeTest, AFrameMakesAboutAScreenfulOfReadyScaledCopies) {
  std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend(1080, 1920);
  auto* sdl = dynamic_cast<SdlBackend*>(backend.get());
  ASSERT_NE(sdl, nullptr);
  std::vector<std::uint32_t> px(135 * 240, 0xFF336699u);
  auto screenful = Texture::FromPixels(135, 240, px.data(), "screenful");
  auto panel = Texture::FromPixels(2, 2, px.data(), "panel");
  auto other = Texture::FromPixels(4, 4, px.data(), "other");
  auto frame = [&] {
    ASSERT_TRUE(backend->BeginFrame());
    backend->DrawTexture(*screenful, {0, 0, 135, 240}, {0, 0, 1080, 1920}, Color::White(), false, false);
    backend->DrawTexture(*panel, {0, 0, 2, 2}, {100, 100, 700, 800}, Color::White(), false, false);
    backend->DrawTexture(*other, {0, 0, 4, 4}, {200, 1000, 600, 600}, Color{1, 1, 1, 0.5f}, false, false);
    backend->EndFrame();
  };
  frame();
  EXPECT_EQ(sdl->bakedCount(), 0);  // drawn once: not yet steady
  frame();
  EXPECT_EQ(sdl->bakedCount(), 1);  // the screenful alone
  frame();
  EXPECT_EQ(sdl->bakedCount(), 3);
}

TEST_F(HeadlessSceneTest, BackdropIsABlurredCopyOfWhatWasDrawn) {
  UseHeadless(540, 960);
  MakeCamera("Main Camera", Color::Black());
  MakeSquare("left", -2.7f, 0, 5.4f, kRed);  // the left half of the screen, design y 690..1230
  Texture* captured = nullptr;
  renderer->AddOverlayPass(0, [&](RenderContext& ctx) {
    Texture& t = ctx.CaptureBackdrop(2);
    captured = &t;
    // Drawing it over the whole screen shows the softened copy.
    const Vector2 corners[4] = {{0, 0}, {0, 1920}, {1080, 1920}, {1080, 0}};
    ctx.DrawQuad(&t, corners, RenderContext::BackdropUv({0, 0, 1080, 1920}), Color::White());
  });
  Frame();
  // The texture holds the copy once the frame is drawn.
  ASSERT_NE(captured, nullptr);
  const Color sharp = captured->GetPixel(captured->width() / 8, captured->height() / 2);
  const Color farRight = captured->GetPixel(captured->width() * 7 / 8, captured->height() / 2);
  EXPECT_TRUE(Near(sharp, kRed, 0.05f)) << Show(sharp);
  EXPECT_TRUE(Near(farRight, Color::Black(), 0.05f)) << Show(farRight);
  // At the edge the blur mixes both sides.
  const Color edge = PixelAt(540, 960);
  EXPECT_GT(edge.r, 0.1f);
  EXPECT_LT(edge.r, 0.9f);
}

TEST_F(HeadlessSceneTest, RenderToTextureDrawsIntoTheTarget) {
  UseHeadless(540, 960);
  MakeCamera("Main Camera", Color::Black());
  auto target = Texture::CreateTarget(64, 64, "offscreen");
  // The pass holds the target by reference and runs inside Frame, so the target must live until
  // that call returns.
  renderer->AddOverlayPass(0, [&](RenderContext& ctx) {
    ctx.RenderToTexture(*target, [](RenderContext& inner) { inner.FillRect({0, 0, 32, 64}, kGreen); });
    const Vector2 corners[4] = {{0, 0}, {0, 640}, {640, 640}, {640, 0}};  // 10x magnified
    ctx.DrawQuad(target.get(), corners, {}, Color::White());
  });
  Frame();
  // Target columns 0 to 32 are stretched to design 0 to 320, so x = 100 is green. x = 500 falls on
  // column 50, which the inner fill did not reach.
  EXPECT_TRUE(Near(PixelAt(100, 320), kGreen)) << Show(PixelAt(100, 320));
  EXPECT_TRUE(Near(PixelAt(500, 320), Color::Black())) << Show(PixelAt(500, 320));
  // The frame around the target is untouched by the pass.
  EXPECT_TRUE(Near(PixelAt(800, 1500), Color::Black()));
}

TEST_F(HeadlessSceneTest, LineColoursRunFromStartToEnd) {
  UseHeadless(540, 960);
  MakeCamera("Main Camera", Color::Black());
  auto& line = Object::Create("line").AddComponent<LineRenderer>();
  line.SetPositions({{-4, 0, 0}, {4, 0, 0}});
  line.SetWidth(0.4f, 0.4f);
  line.SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
  Frame();
  // The line runs from design x 140 to 940, so the outer probes sit 10 px inside its ends, 1/80 of
  // the way along, and 540 is its exact middle.
  const Color start = PixelAt(150, 960), end = PixelAt(930, 960), mid = PixelAt(540, 960);
  EXPECT_GT(start.r, 0.8f);
  EXPECT_LT(start.b, 0.2f);
  EXPECT_GT(end.b, 0.8f);
  EXPECT_LT(end.r, 0.2f);
  EXPECT_NEAR(mid.r, 0.5f, 0.1f);
  EXPECT_NEAR(mid.b, 0.5f, 0.1f);
}

TEST_F(HeadlessSceneTest, WorldTextInksPixelsInItsColour) {
  UseHeadless(540, 960);
  MakeCamera("Main Camera", Color::Black());
  auto& text = Object::Create("label").AddComponent<TextMesh>();
  text.text = "WWWW";
  text.fontSize = 120;
  text.color = kGreen;
  Frame();
  // Somewhere in the middle of the block there is ink of the text's colour, and only that colour.
  int inked = 0;
  for (float x = 400; x <= 680; x += 4) {
    const Color c = PixelAt(x, 960);
    // Only pixels more than half covered count as ink, which leaves out the faint rims of the
    // glyphs.
    if (c.g > 0.5f) ++inked;
    EXPECT_LT(c.r, 0.05f);
  }
  // Where the strokes fall depends on the font, so the 71 probes need only a handful of hits.
  EXPECT_GT(inked, 5);
}

}  // namespace
