// Line and trail renderers: positions, local vs world space, and a trail that follows its
// object and forgets points older than its time.
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

class TrailAndLineTest : public RenderTest {};

TEST_F(TrailAndLineTest, LinePositionsAreLocalUnlessInWorldSpace) {
  NullBackend& backend = UseNull();
  MakeCamera("Main Camera", Color::Black());
  Object& holder = Object::Create("holder");
  holder.transform().SetPosition({2, 1, 0});
  auto& line = holder.AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {1, 0, 0}});
  line.SetWidth(0.2f, 0.2f);
  EXPECT_EQ(line.GetPosition(5), Vector3(0, 0, 0));  // out of range
  line.SetPosition(-1, {9, 9, 9});                   // ignored
  struct Case {
    bool world;
    float left;
  } cases[] = {{true, 540}, {false, 740}};
  for (const auto& c : cases) {
    line.useWorldSpace = c.world;
    Frame();
    const auto d = backend.Draws();
    ASSERT_EQ(d.back().type, DrawRecord::Type::Geometry);
    EXPECT_NEAR(d.back().designRect.x, c.left, 0.5) << c.world;
    EXPECT_NEAR(d.back().designRect.width, 100, 0.5) << c.world;
  }
}

TEST_F(TrailAndLineTest, TrailFollowsItsObjectAndForgetsOldPoints) {
  NullBackend& backend = UseNull();
  MakeCamera("Main Camera", Color::Black());
  Object& hand = Object::Create("hand");
  auto& trail = hand.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.01f;
  for (int i = 0; i < 20; ++i) {
    hand.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    Frame();
  }
  EXPECT_GE(trail.positionCount(), 19);
  // Still: the points age out; only the last one remains within the time.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_LE(trail.positionCount(), 1);
  // Drawn from the head backwards over the recorded path.
  trail.Clear();
  for (int i = 0; i < 10; ++i) {
    hand.transform().SetPosition({-0.2f * static_cast<float>(i), 0, 0});
    Frame();
  }
  const auto d = backend.Draws();
  ASSERT_EQ(d.back().type, DrawRecord::Type::Geometry);
  EXPECT_NEAR(d.back().designRect.x, 540 - 180, 1);
  EXPECT_NEAR(d.back().designRect.width, 180, 1);
}

TEST_F(TrailAndLineTest, SwitchingATrailOnStartsAFreshOne) {
  Object& hand = Object::Create("hand");
  auto& trail = hand.AddComponent<TrailRenderer>();
  trail.time = 10;
  for (int i = 0; i < 5; ++i) {
    hand.transform().SetPosition({static_cast<float>(i), 0, 0});
    Frame();
  }
  trail.SetEnabled(false);
  hand.transform().SetPosition({-50, 0, 0});
  trail.SetEnabled(true);
  EXPECT_EQ(trail.positionCount(), 1);
}

}  // namespace
