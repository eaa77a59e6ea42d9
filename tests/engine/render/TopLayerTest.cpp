// The top-most layer: drawn after every other overlay pass while shown, and holding the pointer
// from everything under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHold.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TopLayer.h"

namespace engine {
namespace {

TEST(TopLayerTest, DrawsOverEveryOtherPassOnlyWhileShownAndNotAfterItIsGone) {
  Engine engine;
  Renderer renderer(engine, std::make_unique<NullBackend>());
  std::vector<std::string> order;
  renderer.AddOverlayPass(1000, [&](RenderContext&) { order.push_back("ui"); });
  auto layer = std::make_unique<TopLayer>([&](RenderContext&) { order.push_back("top"); });
  TopLayer above([&](RenderContext&) { order.push_back("above"); }, 5);
  above.SetShown(true);
  engine.Step(1.0f / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"ui", "above"}));

  order.clear();
  layer->SetShown(true);
  engine.Step(1.0f / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"ui", "top", "above"}));

  order.clear();
  layer.reset();
  engine.Step(1.0f / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"ui", "above"}));
}

TEST(TopLayerTest, AHeldPointerReadsAsReleasedUnderTheLayerAndHoldsNest) {
  Engine engine;
  Input::InjectPointerDown({100, 200});
  engine.Step(1.0f / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  TopLayer first([](RenderContext&) {});
  TopLayer second([](RenderContext&) {});
  first.HoldPointer(true);
  first.HoldPointer(true);  // once per layer
  second.HoldPointer(true);
  Input::InjectPointerMove({120, 220});
  engine.Step(1.0f / 60);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(PointerHold::Pressed());  // the holder reads the real pointer
  EXPECT_EQ(PointerHold::Position(), (Vector2{120, 220}));

  first.HoldPointer(false);
  EXPECT_TRUE(PointerHold::held());  // the second layer still holds it
  EXPECT_FALSE(Input::GetMouseButton(0));
  second.HoldPointer(false);
  EXPECT_FALSE(PointerHold::held());
  EXPECT_TRUE(Input::GetMouseButton(0));
  {
    TopLayer gone([](RenderContext&) {});
    gone.HoldPointer(true);
  }
  EXPECT_FALSE(PointerHold::held());  // a destroyed layer gives the pointer back
}

}  // namespace
}  // namespace engine
