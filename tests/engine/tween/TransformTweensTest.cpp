/*
 * Checks the tweens that move, scale, rotate and lead transforms along paths, comparing the
 * transform's properties with values worked out by hand partway through. Most tests set a linear
 * ease, so that half the time means half the way. The axis and rotation suites run one body over a
 * table of cases. Returned handles are mostly dropped, as the engine keeps stepping the tweens
 * without them.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

using TransformTweens = TweenFixture;

// The tolerance allows for rounding where values pass through a parent's transform. Comparing by
// component lets a failure name the axis.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTweens, LocalAndWorldMoves) {
  Object& parent = Object::Create("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  Object& child = Object::Create("child", &parent);
  Object& other = Object::Create("other", &parent);
  Tweens::Move(child.transform(), {20, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::LocalMove(other.transform(), {0, 4, 0}, 1).SetEase(Ease::Linear);
  Frames(2, 0.25f);
  // In world space the child goes from 10 to 20 and is at 15 halfway. Its local x is that less the
  // parent's 10, divided by the parent's scale of 2: 2.5. The other object moves 2 locally, which
  // the same scale turns into 4 in world space.
  ExpectNear(child.transform().position(), {15, 0, 0});
  ExpectNear(child.transform().localPosition(), {2.5f, 0, 0});
  ExpectNear(other.transform().localPosition(), {0, 2, 0});
  ExpectNear(other.transform().position(), {10, 4, 0});
}

TEST_F(TransformTweens, AxisMovesKeepTheOtherAxesAsTheyAre) {
  Object& o = Object::Create("o");
  Tweens::LocalMoveX(o.transform(), 4, 1).SetEase(Ease::Linear);
  Frame(0.25f);
  // Changes y and z while the x tween runs. The next step must write x into the current position;
  // writing back a whole vector saved at the start would undo the 7 and the 3.
  o.transform().SetLocalPosition({o.transform().localPosition().x, 7, 3});
  Frame(0.25f);
  ExpectNear(o.transform().localPosition(), {2, 7, 3});
}

struct AxisCase {
  const char* name;
  // A plain function pointer taking the transform, the end value and the duration, so one test
  // body can drive each of the axis tweens.
  Tween (*start)(Transform&, float, float);
  Vector3 (*read)(const Transform&);
  Vector3 half;  // from {11, 22, 33} (world) / {1, 2, 3} (local, scale) towards 9 after half the time
};

class TransformAxisTweens : public TweenFixture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(TransformAxisTweens, WriteOnlyTheirAxisOfTheirProperty) {
  const AxisCase& c = GetParam();
  Object& parent = Object::Create("parent");
  // The parent's offset sets world and local positions apart, so a tween that read or wrote the
  // wrong space would miss its expected value. The unequal components do the same for a wrong
  // axis.
  parent.transform().SetLocalPosition({10, 20, 30});
  Object& o = Object::Create("o", &parent);
  o.transform().SetLocalPosition({1, 2, 3});
  o.transform().SetLocalScale({1, 2, 3});
  c.start(o.transform(), 9, 1).SetEase(Ease::Linear);
  Frame(0.5f);
  SCOPED_TRACE(c.name);
  ExpectNear(c.read(o.transform()), c.half);
}

// Free functions around the getters, because a pointer to a member function does not fit the plain
// pointer in AxisCase.
Vector3 LocalPositionOf(const Transform& t) { return t.localPosition(); }
Vector3 PositionOf(const Transform& t) { return t.position(); }
Vector3 ScaleOf(const Transform& t) { return t.localScale(); }

// Each tweened component is the mean of its start and 9, and the others keep their start.
// LocalMoveX gives (1 + 9) / 2 = 5, while MoveX starts from the world x of 11 and gives (11 + 9) /
// 2 = 10.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformAxisTweens,
    ::testing::Values(AxisCase{"LocalMoveX", Tweens::LocalMoveX, LocalPositionOf, {5, 2, 3}},
                      AxisCase{"LocalMoveY", Tweens::LocalMoveY, LocalPositionOf, {1, 5.5f, 3}},
                      AxisCase{"LocalMoveZ", Tweens::LocalMoveZ, LocalPositionOf, {1, 2, 6}},
                      AxisCase{"MoveX", Tweens::MoveX, PositionOf, {10, 22, 33}},
                      AxisCase{"MoveY", Tweens::MoveY, PositionOf, {11, 15.5f, 33}},
                      AxisCase{"ScaleX", Tweens::ScaleX, ScaleOf, {5, 2, 3}},
                      AxisCase{"ScaleY", Tweens::ScaleY, ScaleOf, {1, 5.5f, 3}}));

TEST_F(TransformTweens, AnchoredPositions) {
  Object& canvas = Object::CreateUI("canvas", nullptr);
  Object& bar = Object::CreateUI("bar", &canvas);
  RectTransform& rt = *bar.rectTransform();
  rt.SetAnchoredPosition({0, 300});
  // The two tweens share one property but each writes its own axis, so both advance: y is halfway
  // from 300 to 0, and x halfway from 0 to -250.
  Tweens::AnchorPosY(rt, 0, 0.5f).SetEase(Ease::Linear);
  Tweens::AnchorPosX(rt, -250, 0.5f).SetEase(Ease::Linear);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().x, -125);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 150);
  // The axis tweens have 0.25 s left and so end in the same step as this one. This tween is newer
  // and writes last, so x ends at 0 and not at -250.
  Tweens::AnchorPos(rt, {0, 0}, 0.25f);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 0);
}

TEST_F(TransformTweens, ScalesUniformAndPerAxisWithTheDefaultEase) {
  Object& a = Object::Create("a");
  Object& b = Object::Create("b");
  a.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
  // No ease is set here, so the default applies. At 3/4 of the way, 0.7 becomes 0.7 + 0.3 * 0.75 =
  // 0.925, and the z of b, going from 1 to 0, is 0.25.
  Tweens::Scale(a.transform(), 1.0f, 0.5f);
  Tweens::Scale(b.transform(), Vector3{1.1f, 1.1f, 0}, 0.5f);
  Frame(0.25f);  // OutQuad at one half: 3/4 of the way
  ExpectNear(a.transform().localScale(), {0.925f, 0.925f, 0.925f});
  ExpectNear(b.transform().localScale(), {1.075f, 1.075f, 0.25f});
  Frame(0.25f);
  ExpectNear(b.transform().localScale(), {1.1f, 1.1f, 0});
}

struct RotateCase {
  const char* name;
  float from, to;
  Tweens::RotateMode mode;
  float half;  // z after half the time, in 0..360
};

class TransformRotations : public TweenFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TransformRotations, TurnTheWayAsked) {
  const RotateCase& c = GetParam();
  Object& o = Object::Create("o");
  o.transform().SetLocalEulerAngles({0, 0, c.from});
  Tweens::LocalRotate(o.transform(), {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
  Frame(0.5f);
  EXPECT_NEAR(o.transform().localEulerAngles().z, c.half, 1e-3f) << c.name;
}

// Fast takes the shorter turn: 350 to 10 is +20 and passes 0 halfway, and 0 to 270 is -90, so
// halfway is -45, read back as 315. Beyond360 turns the full +270 and is at 135 halfway.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformRotations,
    ::testing::Values(RotateCase{"across zero", 350, 10, Tweens::RotateMode::Fast, 0},
                      RotateCase{"the short side", 0, 270, Tweens::RotateMode::Fast, 315},
                      RotateCase{"as written", 0, 270, Tweens::RotateMode::Beyond360, 135},
                      RotateCase{"small wobble", 0, 7, Tweens::RotateMode::Fast, 3.5f}));

TEST_F(TransformTweens, WorldRotationUnderATurnedParent) {
  Object& parent = Object::Create("parent");
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  Object& child = Object::Create("child", &parent);
  // The child starts at world 90, inherited from its parent, so halfway to 180 is 135. Less the
  // parent's 90, that leaves 45 locally.
  Tweens::Rotate(child.transform(), {0, 0, 180}, 1).SetEase(Ease::Linear);
  Frame(0.5f);
  EXPECT_NEAR(child.transform().eulerAngles().z, 135, 1e-3f);
  EXPECT_NEAR(child.transform().localEulerAngles().z, 45, 1e-3f);
}

TEST_F(TransformTweens, PathRunsAtConstantSpeedThroughTheWaypointsIn3D) {
  Object& rocket = Object::Create("rocket");
  std::vector<Vector3> seen;
  // The current position, the origin here, is the first point, so the legs are 3 and 4 long. Each
  // quarter covers 7 / 4 = 1.75 units whatever the leg: at 3.5 the rocket is 0.5 into the second.
  Tween t = Tweens::Path(rocket.transform(), {{3, 0, 0}, {3, 0, 4}}, 1).SetEase(Ease::Linear);
  t.OnUpdate([&] { seen.push_back(rocket.transform().position()); });
  Frames(4, 0.25f);
  // An assertion, so that a wrong count ends the test before the indexing below.
  ASSERT_EQ(seen.size(), 4u);
  ExpectNear(seen[0], {1.75f, 0, 0});
  ExpectNear(seen[1], {3, 0, 0.5f});
  ExpectNear(seen[2], {3, 0, 2.25f});
  ExpectNear(seen[3], {3, 0, 4});
}

TEST_F(TransformTweens, LocalPathStartsFromTheLocalPosition) {
  Object& parent = Object::Create("parent");
  parent.transform().SetLocalPosition({100, 0, 0});
  Object& o = Object::Create("o", &parent);
  o.transform().SetLocalPosition({0, 2, 0});
  Tweens::LocalPath(o.transform(), {{0, 0, 0}, {2, 0, 0}}, 1).SetEase(Ease::Linear);
  // The path is 2 down to the origin and 2 along x. Three quarters of 4 is 3, which is 1 into the
  // second leg; the parent adds 100 in world space.
  Frame(0.75f);
  ExpectNear(o.transform().localPosition(), {1, 0, 0});
  ExpectNear(o.transform().position(), {101, 0, 0});
}

TEST_F(TransformTweens, YoyoScalePulseGoesOutAndBack) {
  Object& button = Object::Create("button");
  Tweens::Scale(button.transform(), 1.1f, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  Frame(1);
  EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-5f);
  // Halfway through the backward cycle. InOutSine is symmetric about its middle, so the scale is
  // midway between 1.1 and 1.
  Frame(0.5f);
  EXPECT_NEAR(button.transform().localScale().x, 1.05f, 1e-5f);
  Frame(0.5f);
  EXPECT_NEAR(button.transform().localScale().x, 1, 1e-5f);
}

}  // namespace
}  // namespace engine
