// Transform world maths, reparenting, RectTransform anchoring and euler conversions.
#include <cmath>

#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Checks how local values combine with those of the parents into world values, and how setting a
// world value works back to the local one. The RectTransform tests add anchors, pivot and size,
// which together decide the local position and the rect. Expected numbers are worked out by hand
// or come from a round trip that must return its input. Results are compared with a small
// tolerance because rotations leave rounding errors. The euler tests at the end need no engine, as
// they only call the conversion functions.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// False for infinity and for NaN, the results that dividing by a zero scale would give.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  Object& p = Object::Create("P");
  p.transform().SetLocalPosition({10, 0, 0});
  p.transform().SetLocalEulerAngles({0, 0, 90});
  p.transform().SetLocalScale({2, 2, 1});
  Object& c = Object::Create("C", &p);
  c.transform().SetLocalPosition({1, 0, 0});
  c.transform().SetLocalEulerAngles({0, 0, 30});

  // The child's offset (1, 0) is doubled by the parent's scale and turned by 90 degrees to (0, 2),
  // then added to (10, 0).
  ExpectNear(c.transform().position(), {10, 2, 0});
  EXPECT_NEAR(c.transform().eulerAngles().z, 120, 1e-3);
  ExpectNear(c.transform().lossyScale(), {2, 2, 1});
  ExpectNear(c.transform().InverseTransformPoint(c.transform().TransformPoint({3, 4, 0})), {3, 4, 0});

  c.transform().SetPosition({10, 6, 0});
  // Works back from the world: (10, 6) lies (0, 6) from the parent, turning that back by 90
  // degrees gives (6, 0), and half of it is (3, 0).
  ExpectNear(c.transform().localPosition(), {3, 0, 0});
  c.transform().SetEulerAngles({0, 0, 45});
  // 45 degrees in the world less the parent's 90 is -45, which reads back as 315.
  EXPECT_NEAR(c.transform().localEulerAngles().z, 315, 1e-3);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
  Object& a = Object::Create("A");
  a.transform().SetLocalPosition({5, 5, 0});
  a.transform().SetLocalScale({2, 4, 1});
  a.transform().SetLocalEulerAngles({0, 0, 90});
  Object& c = Object::Create("C");
  c.transform().SetLocalPosition({1, 2, 0});

  // Keeps the world placement, so the local values must be worked out anew to cancel the parent's
  // shift, turn and uneven scale.
  c.SetParent(&a, true);
  ExpectNear(c.transform().position(), {1, 2, 0});
  ExpectNear(c.transform().lossyScale(), {1, 1, 1});
  EXPECT_NEAR(c.transform().eulerAngles().z, 0, 1e-3);

  // Keeps the local values instead. Without a parent, local and world position are the same.
  c.SetParent(nullptr, false);
  ExpectNear(c.transform().position(), c.transform().localPosition());
}

TEST_F(TransformTest, KeepWorldReparentingSurvivesAZeroScaleAxis) {
  struct Case {
    const char* name;
    Vector3 parentScale, childScale;
  };
  const Case cases[] = {
      {"new parent flat on x", {0, 1, 1}, {1, 1, 1}},
      {"new parent collapsed", {0, 0, 0}, {1, 1, 1}},
      {"child flat on y", {2, 2, 1}, {1, 0, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Object& parent = Object::Create("Parent");
    parent.transform().SetLocalPosition({3, 4, 0});
    // A zero on an axis has no inverse, so working out the child's local values must avoid
    // dividing by it.
    parent.transform().SetLocalScale(k.parentScale);
    Object& child = Object::Create("Child");
    child.transform().SetLocalPosition({7, 9, 0});
    child.transform().SetLocalScale(k.childScale);

    child.SetParent(&parent, true);
    Transform& t = child.transform();
    EXPECT_TRUE(Finite(t.localPosition()));
    EXPECT_TRUE(Finite(t.localScale()));
    EXPECT_TRUE(Finite(t.position()));
    EXPECT_TRUE(Finite(t.InverseTransformPoint({1, 1, 1})));
    for (int axis = 0; axis < 2; ++axis) {
      // Where the parent's scale is zero, any local value lands on the parent's own coordinate.
      // With the parent flat on x, the child's world x is 3 whatever its local x, so 7 cannot be
      // kept and is not asked for.
      if (k.parentScale[axis] != 0) {
        EXPECT_NEAR(t.position()[axis], axis == 0 ? 7 : 9, 1e-4);
      }
    }
    child.SetParent(nullptr, true);
    EXPECT_TRUE(Finite(t.localPosition()));
    Object::DestroyImmediate(&parent);
    Object::DestroyImmediate(&child);
  }
}

TEST_F(TransformTest, RectTransformPlacesItselfByAnchorsPivotAndSize) {
  struct Case {
    const char* name;
    // Anchors and pivot are fractions of the parent's and the own rect. The size delta is added to
    // the distance between the anchors: stretched over 1000 with a delta of -20 gives a width of
    // 980.
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 expectPos, expectSize;
  };
  // Parent: 1000 x 2000, pivot in the centre, so its rect runs from (-500, -1000) to (500, 1000).
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {0, 0}, {980, 1960}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 100}, {-495, -995}, {100, 100}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 80}, {490, 990}, {80, 80}},
      {"top strip, pivot at top", {0, 1}, {1, 1}, {.5f, 1}, {0, -30}, {0, 200}, {0, 970}, {1000, 200}},
  };
  Object& parent = Object::CreateUI("Parent", nullptr);
  parent.rectTransform()->SetSizeDelta({1000, 2000});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Object& o = Object::CreateUI("R", &parent);
    RectTransform& r = *o.rectTransform();
    r.SetAnchors(k.anchorMin, k.anchorMax);
    r.SetPivot(k.pivot);
    r.SetAnchoredPosition(k.anchored);
    r.SetSizeDelta(k.sizeDelta);
    // The position is that of the rect's own pivot. In the bottom-left case the anchor lies at
    // (-500, -1000), and adding (5, 5) gives (-495, -995).
    EXPECT_NEAR(r.localPosition().x, k.expectPos.x, 1e-3);
    EXPECT_NEAR(r.localPosition().y, k.expectPos.y, 1e-3);
    EXPECT_NEAR(r.rect().width, k.expectSize.x, 1e-3);
    EXPECT_NEAR(r.rect().height, k.expectSize.y, 1e-3);
    // The rect is measured from its own pivot, so with the pivot in the middle and a width of 980
    // the left edge is at -490.
    EXPECT_NEAR(r.rect().x, -k.pivot.x * k.expectSize.x, 1e-3);

    // Setting the local position back gives the same anchored position.
    r.SetLocalPosition(r.localPosition());
    EXPECT_NEAR(r.anchoredPosition().x, k.anchored.x, 1e-3);
    EXPECT_NEAR(r.anchoredPosition().y, k.anchored.y, 1e-3);
    Object::DestroyImmediate(&o);
  }
}

TEST_F(TransformTest, RectTransformUnderAPlainParentSeesAZeroSizedParent) {
  Object& plain = Object::Create("Plain");
  Object& o = Object::CreateUI("R", &plain);
  RectTransform& r = *o.rectTransform();
  // These anchors would stretch over a parent that has a rect. A plain parent counts as zero in
  // size, so the size is the delta alone and the position is the anchored one.
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({40, 30});
  r.SetAnchoredPosition({3, 4});
  EXPECT_EQ(r.size(), Vector2(40, 30));
  ExpectNear(r.localPosition(), {3, 4, 0});
  EXPECT_TRUE(o.isUI());
  EXPECT_FALSE(plain.isUI());
}

TEST_F(TransformTest, OffsetsAndSizeWithCurrentAnchorsKeepTheOtherEdge) {
  Object& parent = Object::CreateUI("Parent", nullptr);
  parent.rectTransform()->SetSizeDelta({400, 400});
  RectTransform& r = *Object::CreateUI("R", &parent).rectTransform();
  r.SetAnchors({0, 0}, {1, 1});
  r.SetPivot({0.5f, 0.5f});
  r.SetSizeDelta({0, 0});
  // Moves the left and lower edges only. The right and upper ones stay on the parent's, so the
  // width becomes 400 - 10 = 390.
  r.SetOffsetMin({10, 20});
  EXPECT_EQ(r.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(r.offsetMax(), Vector2(0, 0));
  EXPECT_NEAR(r.rect().width, 390, 1e-4);
  r.SetOffsetMax({-30, -40});
  EXPECT_EQ(r.offsetMin(), Vector2(10, 20));
  // Both vertical offsets count here: 400 - 20 - 40 = 340.
  EXPECT_NEAR(r.rect().height, 340, 1e-4);
  // Axis 0 is the width. The anchors still span 400, so a width of 100 needs a size delta of 100 -
  // 400 = -300.
  r.SetSizeWithCurrentAnchors(0, 100);
  EXPECT_NEAR(r.rect().width, 100, 1e-4);
  EXPECT_NEAR(r.sizeDelta().x, -300, 1e-4);
}

TEST_F(TransformTest, WorldCornersFollowPositionAndScale) {
  Object& o = Object::CreateUI("R", nullptr);
  RectTransform& r = *o.rectTransform();
  r.SetSizeDelta({100, 50});
  // With the pivot in the lower left corner, the position set below is that corner itself.
  r.SetPivot({0, 0});
  r.SetLocalPosition({10, 20, 0});
  r.SetLocalScale({2, 2, 1});
  Vector3 corners[4];
  r.GetWorldCorners(corners);
  // The corners run from bottom left to top left, top right and bottom right. Doubling the size of
  // 100 by 50 puts the far corner at 10 + 200 and 20 + 100.
  ExpectNear(corners[0], {10, 20, 0});
  ExpectNear(corners[1], {10, 120, 0});
  ExpectNear(corners[2], {210, 120, 0});
  ExpectNear(corners[3], {210, 20, 0});
}

TEST(EulerTest, ZOnlyRotationsRoundTrip) {
  // Pairs of the angle given and the angle read back, which is brought into one turn from 0 up to
  // 360: -45 becomes 315 and 405 becomes 45.
  const float cases[][2] = {{0, 0},     {30, 30},   {90, 90},  {180, 180},
                            {270, 270}, {-45, 315}, {405, 45}, {359, 359}};
  for (auto& c : cases) {
    Vector3 e = ToEulerDegrees(EulerDegrees({0, 0, c[0]}));
    EXPECT_NEAR(e.x, 0, 1e-3) << c[0];
    EXPECT_NEAR(e.y, 0, 1e-3) << c[0];
    EXPECT_NEAR(e.z, c[1], 1e-3) << c[0];
  }
}

TEST(EulerTest, GeneralAnglesGiveTheSameRotationBack) {
  // With x at 90 degrees, different y and z angles can describe the same rotation, so the test
  // compares rotations and not the angles.
  const Vector3 cases[] = {{10, 20, 30}, {80, 0, 45}, {90, 30, 0}, {-60, 200, 10}};
  for (const Vector3& e : cases) {
    Quaternion q = EulerDegrees(e);
    Quaternion back = EulerDegrees(ToEulerDegrees(q));
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
    // match as 1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4) << e.x << " " << e.y << " " << e.z;
  }
  // z is applied first, then x, then y.
  Quaternion q = EulerDegrees({90, 0, 90});
  // The turn about z takes the x axis to y, and the turn about x then takes y to z. The opposite
  // order would leave the vector on the y axis.
  ExpectNear(q * Vector3(1, 0, 0), {0, 0, 1});
}

}  // namespace
