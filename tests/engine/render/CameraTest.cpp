// Cameras: screen/world conversions, the main camera look-up, and what each camera draws in
// which order (depth, culling mask, sorting order, overlay passes).
#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// The red channel of each square's colour serves as its label. Tests give every picture its own
// value and compare the list of reds to check both what was drawn and in which order.
class CameraTest : public RenderTest {
 protected:
  // Tints of the picture draws of the last frame, in draw order (the camera clears are fills).
  std::vector<float> DrawnTints(const NullBackend& backend) {
    std::vector<float> out;
    for (const auto& r : backend.Draws())
      if (r.type == DrawRecord::Type::Texture) out.push_back(r.color.r);
    return out;
  }
};

TEST_F(CameraTest, MainCameraMapsOneUnitToAHundredPixelsAroundTheCentre) {
  Camera& cam = MakeCamera("Main Camera", Color::Black());
  // The screen's 1920 pixels of height show 19.2 world units, which gives 100 pixels per unit.
  EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 100.0f);
  const Vector3 centre = cam.ScreenToWorldPoint({540, 960, 10});
  EXPECT_NEAR(centre.x, 0, 1e-5);
  EXPECT_NEAR(centre.y, 0, 1e-5);
  EXPECT_NEAR(centre.z, 0, 1e-5);  // 10 in front of a camera at z = -10
  const Vector3 corner = cam.ScreenToWorldPoint({0, 0, 0});
  // (0 - 540) / 100 = -5.4 and (0 - 960) / 100 = -9.6: screen (0, 0) is the bottom left corner,
  // with y growing upwards.
  EXPECT_NEAR(corner.x, -5.4f, 1e-5);
  EXPECT_NEAR(corner.y, -9.6f, 1e-5);
  const Ray ray = cam.ScreenPointToRay({640, 1060, 0});
  // (640 - 540) / 100 = 1, and the same for y from 1060 - 960.
  EXPECT_NEAR(ray.origin.x, 1, 1e-5);
  EXPECT_NEAR(ray.origin.y, 1, 1e-5);
  EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    Vector3 cameraPosition;
    float size;
    Vector3 world;
  } cases[] = {
      {{0, 0, -10}, 9.6f, {1.5f, -2.25f, 0}},
      {{3, -7, -10}, 9.6f, {-4, 12, 5}},
      {{0, 0, -10}, 4.8f, {0.3f, 0.7f, 1}},
      {{-2, 1, -5}, 20, {100, -50, 0}},
  };
  Camera& cam = MakeCamera("Main Camera", Color::Black());
  for (const auto& c : cases) {
    // One camera is reused for all cases, so the conversions must follow changes to its position
    // and size and not keep values from an earlier case.
    cam.transform().SetPosition(c.cameraPosition);
    cam.orthographicSize = c.size;
    const Vector3 screen = cam.WorldToScreenPoint(c.world);
    // The screen point's z carries the distance from the camera, without which the world z could
    // not be recovered.
    const Vector3 back = cam.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3) << c.size;
    EXPECT_NEAR(back.y, c.world.y, 1e-3) << c.size;
    EXPECT_NEAR(back.z, c.world.z, 1e-3) << c.size;
    // The camera's own position is always the screen centre.
    const Vector3 mid = cam.WorldToScreenPoint(c.cameraPosition);
    EXPECT_NEAR(mid.x, 540, 1e-3);
    EXPECT_NEAR(mid.y, 960, 1e-3);
  }
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraAndNeverDangles) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Passing false leaves the camera without the main tag, so the look-up passes over it.
  MakeCamera("Other", Color::Black(), false);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& main = MakeCamera("Main Camera", Color::Black());
  EXPECT_EQ(Camera::main(), &main);
  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main.SetEnabled(true);
  main.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Active again before it is destroyed, so the null that follows comes from the destruction and
  // not from the inactive object. The reference `main` must not be used after that.
  main.gameObject().SetActive(true);
  Object::DestroyImmediate(&main.gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderAndOnlyTheLayersInTheirMask) {
  NullBackend& backend = UseNull();
  // Made first but given the higher depth, so drawing in creation order would fail the test.
  Camera& ui = MakeCamera("UI Camera", Color::Black(), false);
  ui.depth = 5;
  ui.cullingMask = 1u << Layers::UI;
  // Clearing depth alone keeps the world camera's colours on the screen under the UI.
  ui.clearFlags = CameraClearFlags::Depth;
  Camera& world = MakeCamera("Main Camera", {0.5f, 0.5f, 0.5f, 1});
  world.depth = -1;
  world.cullingMask = 1u << Layers::Default;
  MakeSquare("ui", 0, 0, 1, {0.2f, 1, 1, 1}, Layers::UI);
  MakeSquare("world", 0, 0, 1, {0.1f, 1, 1, 1}, Layers::Default);
  MakeSquare("unseen", 0, 0, 1, {0.9f, 1, 1, 1}, 7);
  Frame();
  // The world camera clears (the frame's clear) and draws first although it was made second;
  // nobody draws layer 7.
  const auto& records = backend.records();
  const auto clear = std::find_if(records.begin(), records.end(),
                                  [](const DrawRecord& r) { return r.type == DrawRecord::Type::Clear; });
  ASSERT_NE(clear, records.end());
  EXPECT_FLOAT_EQ(clear->color.r, 0.5f);
  EXPECT_EQ(DrawnTints(backend), (std::vector<float>{0.1f, 0.2f}));
  // A later camera that clears with a colour paints over what the earlier one drew.
  ui.clearFlags = CameraClearFlags::SolidColor;
  ui.backgroundColor = {0.7f, 0, 0, 1};
  Frame();
  const auto draws = backend.Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[1].type, DrawRecord::Type::FillRect);
  EXPECT_FLOAT_EQ(draws[1].color.r, 0.7f);
}

TEST_F(CameraTest, RenderablesSortBySortingOrderThenCreation) {
  NullBackend& backend = UseNull();
  MakeCamera("Main Camera", Color::Black());
  const struct {
    float tint;
    int order;
  } made[] = {{0.1f, 3}, {0.2f, -1}, {0.3f, 3}, {0.4f, 0}};
  // Sorted by order, the tints are 0.2 (-1), 0.4 (0), then 0.1 and 0.3, which share order 3 and
  // keep the order in which they were made.
  for (const auto& m : made) MakeSquare("s", 0, 0, 1, {m.tint, 1, 1, 1}).sortingOrder = m.order;
  Frame();
  EXPECT_EQ(DrawnTints(backend), (std::vector<float>{0.2f, 0.4f, 0.1f, 0.3f}));
}

TEST_F(CameraTest, HiddenRenderablesAreNotDrawn) {
  NullBackend& backend = UseNull();
  MakeCamera("Main Camera", Color::Black());
  // Each square is hidden for a different reason and has its own tint, so a failing comparison
  // shows which check let one through.
  MakeSquare("off", 0, 0, 1, {0.1f, 1, 1, 1}).SetEnabled(false);
  MakeSquare("inactive", 0, 0, 1, {0.2f, 1, 1, 1}).gameObject().SetActive(false);
  MakeSquare("transparent", 0, 0, 1, {0.3f, 1, 1, 0});
  MakeSquare("no sprite", 0, 0, 1, {0.4f, 1, 1, 1}).sprite = nullptr;
  MakeSquare("shown", 0, 0, 1, {0.5f, 1, 1, 1});
  Frame();
  EXPECT_EQ(DrawnTints(backend), (std::vector<float>{0.5f}));
}

TEST_F(CameraTest, OverlayPassesDrawAfterCamerasByOrder) {
  NullBackend& backend = UseNull();
  MakeCamera("Main Camera", Color::Black());
  MakeSquare("world", 0, 0, 1, {0.1f, 1, 1, 1});
  auto pass = [](float tint) {
    // The tint is captured by value because the pass runs later, in Frame, when the outer lambda's
    // parameter no longer exists.
    return [tint](RenderContext& ctx) {
      ctx.DrawSprite(*ShapeFactory::White(), {0, 0, 10, 10}, {}, {tint, 1, 1, 1});
    };
  };
  renderer->AddOverlayPass(5, pass(0.5f));
  renderer->AddOverlayPass(-1, pass(0.3f));
  // Sits between two passes of the same order, so removal by the returned id has to take out
  // exactly this one and leave its neighbours in the order they were added.
  const int gone = renderer->AddOverlayPass(5, pass(0.9f));
  renderer->AddOverlayPass(5, pass(0.6f));
  renderer->RemoveOverlayPass(gone);
  Frame();
  // Even the pass with order -1 comes after the world square: the order ranks overlay passes among
  // themselves, not against cameras.
  EXPECT_EQ(DrawnTints(backend), (std::vector<float>{0.1f, 0.3f, 0.5f, 0.6f}));
}

// A renderable that fails while drawing: the frame goes on.
class Exploding : public WorldRenderer {
 public:
  void Render(RenderContext&, const Camera&) override { throw std::runtime_error("boom while drawing"); }
};

TEST_F(CameraTest, AFailingRenderableIsLoggedAndTheRestStillDraws) {
  NullBackend& backend = UseNull();
  MakeCamera("Main Camera", Color::Black());
  Object::Create("bad").AddComponent<Exploding>();
  // Order 1 puts this square after the failing one, so it appears only if the exception is caught
  // per renderable and the loop carries on.
  MakeSquare("good", 0, 0, 1, {0.5f, 1, 1, 1}).sortingOrder = 1;
  LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains("boom while drawing"));
  EXPECT_EQ(DrawnTints(backend), (std::vector<float>{0.5f}));
}

TEST_F(CameraTest, ASpriteLandsAtItsWorldPlaceInDesignPixels) {
  NullBackend& backend = UseNull();
  // With the camera moved to x = 1, a world x of 2 appears one unit right of the centre.
  MakeCamera("Main Camera", Color::Black()).transform().SetPosition({1, 0, -10});
  MakeSquare("box", 2, 3, 2, Color::White());
  Frame();
  const auto draws = backend.Draws();
  ASSERT_EQ(draws.back().type, DrawRecord::Type::Texture);
  const Rect r = draws.back().designRect;
  // x: 540 + (2 - 1 - 1) * 100 = 540 .. 740; y: 960 + (3 - 1) * 100 = 1160 .. 1360
  EXPECT_NEAR(r.x, 540, 0.01);
  EXPECT_NEAR(r.y, 1160, 0.01);
  EXPECT_NEAR(r.width, 200, 0.01);
  EXPECT_NEAR(r.height, 200, 0.01);
}

}  // namespace
