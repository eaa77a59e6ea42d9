// The frame's clear is left out only when the first thing drawn is an opaque picture over the
// whole design screen; anything less would show what the clear should have painted.
#include "engine/render/NullBackend.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

// One engine and camera per case; the render test helpers make the objects.
class Frame : public rendertest::RenderTest {
 public:
  void TestBody() override {}
  // The number of clears in one frame with a picture of `w` x `h` world units at the centre (the
  // screen is 10.8 x 19.2), and optionally a small square drawn before it.
  int ClearsWith(float w, float h, float alpha, float degrees, bool squareUnder, bool opaqueTexture) {
    NullBackend& backend = UseNull();
    MakeCamera("Main", Color::FromRgb(0x204060));
    Object& o = Object::Create("Background");
    o.transform().SetLocalScale({w, h, 1});
    o.transform().SetLocalEulerAngles({0, 0, degrees});
    auto& sr = o.AddComponent<SpriteRenderer>();
    const std::uint32_t px[4] = {0xFF808080u, 0xFF808080u, 0xFF808080u,
                                 opaqueTexture ? 0xFF808080u : 0x80808080u};
    auto texture = Texture::FromPixels(2, 2, px, "bg");
    sr.sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 2);
    sr.color = {1, 1, 1, alpha};
    if (squareUnder) MakeSquare("Under", 0, 0, 1, Color::White()).sortingOrder = -1;
    RenderTest::Frame();
    int clears = 0;
    for (const DrawRecord& r : backend.records()) clears += r.type == DrawRecord::Type::Clear;
    return clears;
  }
};

TEST(ClearSkipTest, OnlyAnOpaqueScreenCoveringPictureUnderEverythingSkipsTheClear) {
  struct Case {
    const char* what;
    float w, h, alpha, degrees;
    bool squareUnder, opaqueTexture;
    int clears;
  };
  const Case cases[] = {
      {"fitted to the screen", 10.8f, 19.2f, 1, 0, false, true, 0},
      {"larger than the screen", 12, 20, 1, 0, false, true, 0},
      {"a pixel short of the right edge", 10.79f, 19.2f, 1, 0, false, true, 1},
      {"a pixel short of the top", 10.8f, 19.19f, 1, 0, false, true, 1},
      {"half transparent", 10.8f, 19.2f, 0.5f, 0, false, true, 1},
      {"a picture with a transparent pixel", 10.8f, 19.2f, 1, 0, false, false, 1},
      {"turned (not worth the geometry)", 30, 30, 1, 45, false, true, 1},
      {"something drawn before it", 10.8f, 19.2f, 1, 0, true, true, 1},
  };
  for (const Case& c : cases) {
    Frame frame;
    EXPECT_EQ(frame.ClearsWith(c.w, c.h, c.alpha, c.degrees, c.squareUnder, c.opaqueTexture), c.clears)
        << c.what;
  }
}

}  // namespace
