// The look's frames and icons as a player sees them: built over the real game scene, drawn by the
// headless renderer in the default window, and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "engine/ui/Canvas.h"
#include "tests/app/GameSceneSupport.h"

namespace {

using engine::Color;
using engine::Vector2;

bool Near(Color a, Color b, float tolerance = 0.04f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

class FramesTest : public apptest::GameSceneTest {
 protected:
  // A canvas over everything; its children are placed from the screen's centre.
  engine::Object& Overlay() {
    engine::Object& root = engine::Object::CreateUI("Gallery", nullptr);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 100;
    return root;
  }
  static void Place(engine::Object& o, Vector2 at) { o.rectTransform()->SetAnchoredPosition(at); }

  // The frame's pixel at a point given from the screen's centre, in design pixels.
  Color PixelAt(Vector2 design) {
    auto& backend = renderer->backend();
    const auto v = engine::Viewport::For(backend.outputWidth(), backend.outputHeight());
    const Vector2 p = v.DesignToOutput({design.x + 540, design.y + 960});
    std::vector<std::uint32_t> px;
    if (!backend.ReadPixels({static_cast<int>(p.x), static_cast<int>(p.y), 1, 1}, px))
      return {-1, -1, -1, -1};
    const std::uint32_t c = px[0];
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1};
  }
};

// What it draws, at each phone size.
class FramesTestOnPhones : public apptest::ScreenSizes<FramesTest> {};
INSTANTIATE_TEST_SUITE_P(Screens, FramesTestOnPhones, ::testing::ValuesIn(apptest::kPhoneScreens), apptest::ScreenName);

TEST_P(FramesTestOnPhones, BodiesIconsCardRibbonAndBarDrawWhereAndAsTheyShould) {
  UseHeadlessRenderer();
  LoadGameScene();
  engine::Object& gallery = Overlay();

  engine::Object& card = app::MakePanelCard(gallery, {900, 760});
  Place(card, {0, 300});
  engine::SvgImage& ribbon = app::MakeRibbon(card, 720, 150);
  Place(ribbon.gameObject(), {0, 380});
  app::ProgressBar bar = app::MakeProgressBar(card, {600, 48}, app::ColorsOf(app::BodyStyle::Primary).face);
  Place(bar.track.gameObject(), {0, 150});
  bar.fill.SetFillAmount(0.5f);

  app::ButtonBody play = app::MakeButtonBody(card, app::BodyStyle::Primary, {520, 150}, "Play");
  Place(play.root, {0, -40});
  app::MakeIcon(play.face.gameObject(), app::Icon::Play, 80);

  // A row of round glyph buttons and pictures below the card.
  const app::Icon glyphs[] = {app::Icon::Gear, app::Icon::SoundOn, app::Icon::MusicOff,
                              app::Icon::VibrationOn, app::Icon::Close};
  for (int i = 0; i < 5; ++i) {
    app::ButtonBody b = app::MakeRoundButtonBody(gallery, app::BodyStyle::Secondary, 140);
    Place(b.root, {-400.0f + 200.0f * i, -260});
    app::MakeIcon(b.face.gameObject(), glyphs[i], 80);
  }
  const app::Icon pictures[] = {app::Icon::Gem, app::Icon::Lamp, app::Icon::Hammer, app::Icon::Rocket,
                                app::Icon::Bonus};
  for (int i = 0; i < 5; ++i)
    Place(app::MakeIcon(gallery, pictures[i], 140).gameObject(), {-400.0f + 200.0f * i, -480});
  engine::SvgImage& level = app::MakeIcon(gallery, app::Icon::LevelCircle, 300);
  Place(level.gameObject(), {0, -740});
  Frames(3);
  // Kept for a look by eye at the set on a theme background.
  renderer->backend().SaveScreenshot(::testing::TempDir() + "frames_gallery.png");

  const app::BodyColors green = app::ColorsOf(app::BodyStyle::Primary);
  const app::BodyColors blue = app::ColorsOf(app::BodyStyle::Secondary);
  struct Case {
    const char* what;
    Vector2 at;
    Color expected;
  } cases[] = {
      {"card face", {-380, 560}, Color::White()},
      {"button face beside its icon", {-200, 270}, green.face},
      {"button lip under its face", {0, 260 - 70}, green.lip},
      {"play glyph's middle", {0, 266}, Color::White()},
      {"bar fill, left half", {-200, 450}, green.face},
      {"round body face, off the glyph", {-400 + 52, -260 + 20}, blue.face},
      {"gear glyph ring", {-400 - 24, -256}, Color::White()},
  };
  for (const auto& c : cases) {
    const Color got = PixelAt(c.at);
    EXPECT_TRUE(Near(got, c.expected)) << c.what << ": got " << got.r << " " << got.g << " " << got.b;
  }
  // The bar's right half shows the track (darker than the card), not the fill.
  const Color track = PixelAt({200, 450});
  EXPECT_FALSE(Near(track, green.face));
  EXPECT_LT(track.r + track.g + track.b, 2.8f);
}

}  // namespace
