// Draw order of canvases and their graphics: the order hit-testing walks backwards, and what the
// null render backend records.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiSystem.h"

namespace uitest {
namespace {

// Builds small canvas trees and reads their order back as a string of names, so a test states its
// expectation in one line. Sizes and positions are the same for all elements because they have no
// part in the order.
class CanvasOrderTest : public UiTest {
 protected:
  // Joins the names from first drawn to last, so the rightmost name is the one on top. The list is
  // asked for afresh at every call, and a change to the tree shows without running a frame.
  std::string Order() {
    std::string out;
    for (const UiDrawItem& item : UiSystem::Get().DrawList())
      out += (out.empty() ? "" : " ") + item.graphic->name();
    return out;
  }
  // Makes a child element with its own Canvas. The order is given even when override is false, so
  // a test can show that it is then ignored.
  Object& Nested(const std::string& name, Object& parent, bool override, int order) {
    Object& o = Element(name, parent, {0, 0}, {10, 10});
    auto& c = o.AddComponent<Canvas>();
    c.overrideSorting = override;
    c.sortingOrder = order;
    return o;
  }
  // A canvas object without a parent, which is sorted against the other root canvases by its
  // order.
  Object& RootCanvas(const std::string& name, int order) {
    Object& o = Object::CreateUI(name, nullptr);
    o.AddComponent<Canvas>().sortingOrder = order;
    return o;
  }
  void Img(const std::string& name, Object& parent) { ImageAt(name, parent, {0, 0}, {10, 10}); }
};

// A graphic is followed by its children before its next sibling. Moving b to the front therefore
// takes b1 along: "b b1" stays together ahead of a.
TEST_F(CanvasOrderTest, HierarchyOrderParentsBeforeChildren) {
  Img("a", canvasObject);
  Object& b = ImageAt("b", canvasObject, {0, 0}, {10, 10}).gameObject();
  Img("b1", b);
  Img("c", canvasObject);
  EXPECT_EQ(Order(), "a b b1 c");
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(Order(), "b b1 a c");
}

// Sorted by order the canvases are -1, 0, 0, 2. The two of order 0 keep the order they were made
// in, so main comes before zero2 although Low was made in between.
TEST_F(CanvasOrderTest, RootCanvasesBySortingOrderThenCreation) {
  Img("main", canvasObject);  // order 0, made first
  Object& high = RootCanvas("High", 2);
  Img("high", high);
  Object& low = RootCanvas("Low", -1);
  Img("low", low);
  Object& alsoZero = RootCanvas("AlsoZero", 0);
  Img("zero2", alsoZero);
  EXPECT_EQ(Order(), "low main zero2 high");
}

// Steps one nested canvas through its settings and reads the order after each, which also shows
// that changed fields take effect without the canvas being made again.
TEST_F(CanvasOrderTest, NestedCanvasJoinsItsParentUnlessItOverridesSorting) {
  Img("a", canvasObject);
  Object& tile = Nested("Tile", canvasObject, false, 9);
  Img("tile", tile);
  Img("b", canvasObject);
  Object& other = RootCanvas("Other", 3);
  Img("other", other);
  EXPECT_EQ(Order(), "a tile b other");  // its own sortingOrder counts for nothing

  tile.GetComponent<Canvas>()->overrideSorting = true;
  EXPECT_EQ(Order(), "a b other tile");  // drawn at order 9, above the canvas of order 3

  // Order 1 puts it between the main canvas at 0 and Other at 3.
  tile.GetComponent<Canvas>()->sortingOrder = 1;
  EXPECT_EQ(Order(), "a b tile other");

  tile.GetComponent<Canvas>()->overrideSorting = false;
  tile.GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(Order(), "a tile b other");  // back in its place in the hierarchy
}

// Adding an overriding Canvas to an existing object takes it out of the hierarchy order and above
// the mask, with no change of parent.
TEST_F(CanvasOrderTest, CanvasAddedAtRunTimeLiftsACell) {
  Object& board = Element("Board", canvasObject, {0, 0}, {10, 10});
  Img("cell0", board);
  Object& cell1 = ImageAt("cell1", board, {0, 0}, {10, 10}).gameObject();
  Img("mask", canvasObject);
  EXPECT_EQ(Order(), "cell0 cell1 mask");
  auto& lift = cell1.AddComponent<Canvas>();
  lift.overrideSorting = true;
  lift.sortingOrder = 1;
  EXPECT_EQ(Order(), "cell0 mask cell1");
  // Destroys the component, not the object: cell1 is still drawn, now back in its old place. The
  // reference lift must not be used after this.
  Object::DestroyImmediate(&lift);
  EXPECT_EQ(Order(), "cell0 cell1 mask");
}

// Disabling the nested canvas hides p and leaves a alone; disabling the root canvas leaves the
// list empty.
TEST_F(CanvasOrderTest, DisabledCanvasHidesItsTree) {
  Img("a", canvasObject);
  Object& part = Nested("Part", canvasObject, false, 0);
  Img("p", part);
  part.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Order(), "a");
  canvas->SetEnabled(false);
  EXPECT_EQ(Order(), "");
}

// The groups above p give 0.5 * 0.5 = 0.25. Lifted gets the same although it is sorted on its own,
// since sorting and alpha are separate. Own ignores its parents and keeps 0.8, where multiplying
// would give 0.2.
TEST_F(CanvasOrderTest, GroupAlphaMultipliesDownTheTreeAndIntoNestedCanvases) {
  auto& outer = canvasObject.AddComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  Object& panel = Element("Panel", canvasObject, {0, 0}, {10, 10});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  Img("p", panel);
  Object& lifted = Nested("Lifted", panel, true, 4);
  Img("l", lifted);
  Object& own = Element("Own", panel, {0, 0}, {10, 10});
  auto& ignore = own.AddComponent<CanvasGroup>();
  ignore.alpha = 0.8f;
  ignore.ignoreParentGroups = true;
  Img("o", own);
  std::map<std::string, float> alpha;
  for (const UiDrawItem& item : UiSystem::Get().DrawList()) alpha[item.graphic->name()] = item.alpha;
  EXPECT_FLOAT_EQ(alpha["p"], 0.25f);
  EXPECT_FLOAT_EQ(alpha["l"], 0.25f);
  EXPECT_FLOAT_EQ(alpha["o"], 0.8f);
}

// With a renderer on the null backend, the overlay pass draws the same order.
class CanvasRenderTest : public CanvasOrderTest {
 protected:
  CanvasRenderTest() {
    auto backend = std::make_unique<NullBackend>();
    // The raw pointer is taken before the move, as the renderer owns the backend from then on. It
    // is good for reading records only while the renderer lives.
    null = backend.get();
    renderer = std::make_unique<Renderer>(engine, std::move(backend));
  }
  // The renderer goes first, while the engine it was built with is still there; the base fixture
  // is torn down after this body. From here on null points at nothing usable.
  ~CanvasRenderTest() override { renderer.reset(); }

  // The plain fills of the frame, by their red channel (each image gets its own).
  std::vector<int> FillReds() {
    std::vector<int> out;
    for (const DrawRecord& r : null->Draws())
      if (!r.texture && r.color.a > 0) out.push_back(static_cast<int>(std::lround(r.color.r * 10)));
    return out;
  }
  // The red number is tenths, so it should lie between 0 and 10 and differ between the images of a
  // test. By default the images lie on top of each other, which does no harm since the records are
  // read, not pixels.
  Image& Colored(const std::string& name, Object& parent, int red, Vector2 pos = {100, 100}) {
    Image& i = ImageAt(name, parent, pos, {50, 50});
    i.color = Color(red / 10.0f, 0, 0, 1);
    return i;
  }

  NullBackend* null = nullptr;
  std::unique_ptr<Renderer> renderer;
};

// The main canvas at 0 gives 1 and 4, Top at 1 gives 2, and Lifted at 5 gives 3. Lifted was made
// before b but is drawn last because of its own order.
TEST_F(CanvasRenderTest, OverlayPassDrawsCanvasesInOrder) {
  Colored("a", canvasObject, 1);
  Object& top = RootCanvas("Top", 1);
  Colored("t", top, 2);
  Object& lifted = Nested("Lifted", canvasObject, true, 5);
  Colored("l", lifted, 3);
  Colored("b", canvasObject, 4);
  Frame();
  EXPECT_EQ(FillReds(), (std::vector<int>{1, 4, 2, 3}));
}

TEST_F(CanvasRenderTest, ImageDrawsWhereItsRectIsWithGroupAlpha) {
  canvasObject.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& i = Colored("a", canvasObject, 10, {100, 200});
  i.color.a = 0.8f;
  Frame();
  std::vector<DrawRecord> draws = null->Draws();
  ASSERT_FALSE(draws.empty());
  // The image is the last thing drawn. Its record carries the group's alpha already multiplied in:
  // 0.5 * 0.8 = 0.4.
  const DrawRecord& r = draws.back();
  EXPECT_NEAR(r.designRect.x, 100, 0.5);
  EXPECT_NEAR(r.designRect.y, 200, 0.5);
  EXPECT_NEAR(r.designRect.width, 50, 0.5);
  EXPECT_NEAR(r.color.a, 0.4f, 0.01);
}

// Drawn through a camera, the image must land on the same design rectangle as it would on an
// overlay canvas, so the expected numbers match those of the test above.
TEST_F(CanvasRenderTest, CameraCanvasDrawsWithItsCamera) {
  Object& cam = Object::Create("UICamera");
  cam.transform().SetPosition({0, 0, -10});
  auto& camera = cam.AddComponent<Camera>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = &camera;
  Colored("a", canvasObject, 7, {100, 200});
  Frame();
  std::vector<DrawRecord> draws = null->Draws();
  ASSERT_FALSE(draws.empty());
  const DrawRecord& r = draws.back();
  EXPECT_NEAR(r.designRect.x, 100, 0.5);
  EXPECT_NEAR(r.designRect.y, 200, 0.5);
  EXPECT_NEAR(r.designRect.width, 50, 0.5);
}

// The records of one frame whose box lies inside the given design rectangle (give or take a pixel).
std::vector<DrawRecord> DrawsInside(const NullBackend& null, Rect area) {
  std::vector<DrawRecord> out;
  // The whole box must fit in the area. A larger record that merely overlaps it, such as one
  // covering the screen, is dropped, so a test can count what a single image drew.
  for (const DrawRecord& r : null.Draws())
    if (r.designRect.x >= area.x - 1 && r.designRect.y >= area.y - 1 &&
        r.designRect.x + r.designRect.width <= area.x + area.width + 1 &&
        r.designRect.y + r.designRect.height <= area.y + area.height + 1)
      out.push_back(r);
  return out;
}

// Exactly one record is expected and it has a texture: the image draws the backdrop in place of a
// plain fill, not on top of one. The image colour tints it.
TEST_F(CanvasRenderTest, BlurMaterialDrawsTheBackdropThroughTheImage) {
  Image& mask = ImageAt("Mask", canvasObject, {100, 200}, {300, 400});
  mask.material = Material::BackdropBlur();
  mask.material->SetFloat("_Size", 3);
  mask.color = Color(0.5f, 0.5f, 0.5f, 1);
  Frame();
  std::vector<DrawRecord> draws = DrawsInside(*null, {100, 200, 300, 400});
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NE(draws[0].texture, nullptr);
  EXPECT_NEAR(draws[0].designRect.width, 300, 1);
  EXPECT_NEAR(draws[0].color.r, 0.5f, 0.01);
}

// The level is a fraction of the height. At 0.5 the box runs from 200 to about 250, with 5 to
// spare for the wave, and at 1 it is the full 100 high. The material is changed between frames, so
// its value must be read anew for each.
TEST_F(CanvasRenderTest, WaterMaterialFillsUpToItsLevel) {
  Image& ball = ImageAt("Ball", canvasObject, {100, 200}, {100, 100});
  ball.material = Material::WaterWave();
  Frame();
  EXPECT_TRUE(DrawsInside(*null, {100, 200, 100, 100}).empty());  // "_Y" 0: empty
  ball.material->SetFloat("_Y", 0.5f);
  Frame();
  std::vector<DrawRecord> half = DrawsInside(*null, {100, 200, 100, 100});
  ASSERT_EQ(half.size(), 1u);
  EXPECT_NEAR(half[0].designRect.y, 200, 0.5);
  EXPECT_NEAR(half[0].designRect.y + half[0].designRect.height, 250, 5);  // the wave's crest
  ball.material->SetFloat("_Y", 1);
  Frame();
  std::vector<DrawRecord> full = DrawsInside(*null, {100, 200, 100, 100});
  ASSERT_EQ(full.size(), 1u);
  EXPECT_NEAR(full[0].designRect.height, 100, 0.5);
}

// A fill of 0 gives no record at all, not one of zero width. At 0.5 the bar covers 200 of its 400,
// so its right edge is at 100 + 200 = 300.
TEST_F(CanvasRenderTest, EmptyFillDrawsNothing) {
  Image& bar = ImageAt("Bar", canvasObject, {100, 200}, {400, 50});
  bar.type = Image::Type::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.SetFillAmount(0);
  Frame();
  EXPECT_TRUE(DrawsInside(*null, {100, 200, 400, 50}).empty());
  bar.SetFillAmount(0.5f);
  Frame();
  std::vector<DrawRecord> draws = DrawsInside(*null, {100, 200, 400, 50});
  ASSERT_FALSE(draws.empty());
  EXPECT_NEAR(draws[0].designRect.x + draws[0].designRect.width, 300, 1);
}

// A camera drawn among the overlay canvases: after those of its order or lower, before the
// higher ones, only its own layers, and never clearing what is under it.
TEST_F(CanvasRenderTest, AnOverlayCameraDrawsBetweenTheCanvasesAroundItsOrder) {
  // A layer number, turned into a mask bit by the shift. The two cameras' masks are complements,
  // so a sprite is drawn by one of them and not by both.
  constexpr int kRaised = 5;
  Object& mainObject = Object::Create("Main");
  Camera& main = mainObject.AddComponent<Camera>();
  main.cullingMask = ~(1u << kRaised);
  Object& overObject = Object::Create("Over");
  Camera& over = overObject.AddComponent<Camera>();
  over.cullingMask = 1u << kRaised;
  over.overlaySortingOrder = 3;
  over.clearFlags = CameraClearFlags::Nothing;
  // Makes a circle on the given layer whose red channel identifies it in the records, in the same
  // tenths as Colored.
  auto sprite = [](const char* name, int layer, int red) {
    Object& o = Object::Create(name);
    o.SetLayer(layer);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = ShapeFactory::Circle(16);
    r.color = Color(red / 10.0f, 0, 0, 1);
  };
  sprite("World", 0, 1);
  sprite("Raised", kRaised, 5);
  Colored("Board", canvasObject, 2);  // order 0
  Colored("Pages", RootCanvas("Pages", 3), 3);
  Colored("Lesson", RootCanvas("Lesson", 4), 7);

  // Unlike FillReds this keeps textured records, so sprites and images land in one list, and it
  // drops clears by their type.
  auto reds = [&] {
    std::vector<int> out;
    for (const DrawRecord& r : null->Draws())
      if (r.color.a > 0 && r.type != DrawRecord::Type::Clear)
        out.push_back(static_cast<int>(std::lround(r.color.r * 10)));
    return out;
  };
  Frame();
  // Main draws World (1), then come Board at order 0 (2) and Pages at 3 (3). The camera of order 3
  // follows the canvas of equal order with Raised (5), and Lesson at 4 (7) covers it.
  EXPECT_EQ(reds(), (std::vector<int>{1, 2, 3, 5, 7}));
  over.overlaySortingOrder = 4;
  Frame();
  // At order 4 the camera moves past Lesson too, so 7 and 5 change places.
  EXPECT_EQ(reds(), (std::vector<int>{1, 2, 3, 7, 5}));
  over.overlaySortingOrder.reset();  // an ordinary camera again: under every overlay
  Frame();
  EXPECT_EQ(reds(), (std::vector<int>{1, 5, 2, 3, 7}));
}

}  // namespace
}  // namespace uitest
