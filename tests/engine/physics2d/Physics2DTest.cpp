/*
 * Checks 2D queries against circle and box colliders placed in a live engine, without stepping it.
 * A ray with a zero direction acts as a point test, which picks the collider whose centre is
 * nearest; a ray with a direction picks the one it enters first. Layer masks, enabled and active
 * flags, and the object's scale and rotation decide which shapes take part and how big they are.
 * The last test covers the translation between layer names, numbers and masks on its own, with no
 * engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {
namespace {

class Physics2DTest : public ::testing::Test {
 protected:
  // The position is local, so under a parent it is moved and scaled by the parent's transform.
  CircleCollider2D& Circle(const std::string& name, Vector2 at, float radius, int layer = Layers::Default,
                           Object* parent = nullptr) {
    Object& o = Object::Create(name, parent);
    o.SetLayer(layer);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    auto& c = o.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    return c;
  }
  BoxCollider2D& Box(const std::string& name, Vector2 at, Vector2 size, int layer = Layers::Default) {
    Object& o = Object::Create(name);
    o.SetLayer(layer);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    auto& b = o.AddComponent<BoxCollider2D>();
    b.SetSize(size);
    return b;
  }
  // The hit is tested before its collider is read, because a miss has no collider to ask for a
  // name.
  static std::string HitName(const RaycastHit2D& hit) {
    return hit ? hit.collider->gameObject().name() : "none";
  }
  // The game's cast: a camera looking straight down the depth axis gives a zero 2D direction.
  static std::string PointName(Vector2 p, int mask = Physics2D::DefaultRaycastLayers) {
    return HitName(Physics2D::Raycast(p, {0, 0}, 10, mask));
  }

  Engine engine;
};

TEST_F(Physics2DTest, PointTestFindsTheShapeUnderThePoint) {
  Circle("circle", {0, 0}, 0.5f).SetOffset({1, 0});  // centred on (1, 0)
  Box("box", {-2, 0}, {1, 2});
  // The box spans x from -2.5 to -1.5 and y from -1 to 1. The point (1.36, 0.36) lies about 0.51
  // from the circle's centre, just past its radius of 0.5.
  struct Case {
    Vector2 point;
    const char* expected;
  } cases[] = {
      {{1, 0}, "circle"},       {{1.5f, 0}, "circle"},  // on the rim counts
      {{1.36f, 0.36f}, "none"},                         // inside the bounding square, outside the circle
      {{0, 0}, "none"},         {{-2, 0.99f}, "box"},  {{-2.49f, -0.99f}, "box"},
      {{-2, 1.01f}, "none"},    {{-1.4f, 0}, "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointName(c.point), c.expected) << "at " << c.point.x << ", " << c.point.y;
}

TEST_F(Physics2DTest, InsideSeveralTheNearestCentreWins) {
  // Two letters whose touch areas overlap; a third, bigger area holds both.
  Circle("big", {0, 2}, 3);
  Circle("left", {-0.5f, 0}, 0.6f);
  Circle("right", {0.5f, 0}, 0.6f);
  // At (-0.1, 0) the centres of "left", "right" and "big" are about 0.4, 0.6 and 2 away, so "left"
  // wins. "big" wins at (0, 2), where neither letter reaches.
  struct Case {
    Vector2 point;
    const char* expected;
  } cases[] = {{{-0.1f, 0}, "left"},
               {{0.1f, 0}, "right"},
               {{-0.05f, 0.3f}, "left"},
               {{0, 2}, "big"},
               {{0.2f, -0.01f}, "right"}};
  for (const Case& c : cases) EXPECT_EQ(PointName(c.point), c.expected) << "at " << c.point.x;
  const RaycastHit2D hit = Physics2D::Raycast({0.1f, 0}, {0, 0}, 10);
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.point, Vector2(0.1f, 0));
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0})->gameObject().name(), "right");
  std::vector<std::string> all;
  for (Collider2D* c : Physics2D::OverlapPointAll({0.1f, 0})) all.push_back(c->gameObject().name());
  // The full list is sorted by the same rule as the single pick, nearest centre first.
  EXPECT_EQ(all, (std::vector<std::string>{"right", "left", "big"}));
}

TEST_F(Physics2DTest, LayerMasksChooseWhatIsTested) {
  // All three shapes are centred on the origin, so at (0, 0) the mask decides which one is found.
  // At (2, 0) the letter is out of reach and the two boxes remain.
  Circle("letter", {0, 0}, 0.6f, Layers::SmallCircle);
  Box("backdrop", {0, 0}, {10, 10}, Layers::Default);
  Box("ignored", {0, 0}, {10, 10}, Physics2D::IgnoreRaycastLayer);
  struct Case {
    int mask;
    Vector2 point;
    const char* expected;
  } cases[] = {
      {LayerMask::GetMask("SmallCircle"), {0, 0}, "letter"},
      {LayerMask::GetMask("SmallCircle"), {2, 0}, "none"},
      {LayerMask::GetMask("Default"), {0, 0}, "backdrop"},  // the letter is nearer, but on another layer
      {LayerMask::GetMask("UI"), {0, 0}, "none"},
      {LayerMask::GetMask("UI", "SmallCircle"), {0, 0}, "letter"},
      {Physics2D::DefaultRaycastLayers, {2, 0}, "backdrop"},
      {LayerMask::GetMask("Ignore Raycast"), {2, 0}, "ignored"},
      {0, {0, 0}, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(PointName(c.point, c.mask), c.expected) << "mask " << c.mask;
}

TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersAreIgnored) {
  auto& near = Circle("near", {0, 0}, 0.5f);
  // Overlaps "near" at the origin, from 0.3 away with radius 0.5, so it takes over whenever "near"
  // drops out.
  auto& far = Circle("far", {0.3f, 0}, 0.5f);
  ASSERT_EQ(PointName({0, 0}), "near");
  near.SetEnabled(false);
  EXPECT_EQ(PointName({0, 0}), "far");
  // Enabled again before the object is deactivated, so each switch is tested by itself.
  near.SetEnabled(true);
  near.gameObject().SetActive(false);
  EXPECT_EQ(PointName({0, 0}), "far");
  near.gameObject().SetActive(true);
  EXPECT_EQ(PointName({0, 0}), "near");

  const RaycastHit2D hit = Physics2D::Raycast({0.3f, 0}, {0, 0});
  ASSERT_TRUE(hit);
  // The reference `far` is dead after this line, but the hit kept from before must notice and read
  // false.
  Object::DestroyImmediate(&far.gameObject());
  EXPECT_FALSE(hit) << "a kept hit must not point at a destroyed collider";
  // 0.6 is beyond the radius of "near", and only "far" had covered this point.
  EXPECT_EQ(PointName({0.6f, 0}), "none");
}

TEST_F(Physics2DTest, ScaleChangesTheTouchArea) {
  // radius 0.5 under a parent scaled (2, 0.5): the circle stays round with radius 1.
  Object& parent = Object::Create("wheel");
  parent.transform().SetLocalScale({2, 0.5f, 1});
  auto& letter = Circle("letter", {0, 0}, 0.5f, Layers::Default, &parent);
  // The larger of the two axis scales counts: 0.5 * 2 = 1. That is why y = 0.95 is still inside
  // although the parent squeezes y by half.
  EXPECT_FLOAT_EQ(letter.worldRadius(), 1.0f);
  EXPECT_EQ(PointName({0, 0.95f}), "letter");
  EXPECT_EQ(PointName({0, 1.05f}), "none");
  // Scaled to nothing (a letter popping in): not touchable at all, not even at its centre.
  parent.transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(PointName({0, 0}), "none");

  auto& box = Box("box", {5, 0}, {1, 1});
  // A box scales each axis separately: x now runs from 3.5 to 6.5, while y stays within 0.5 of the
  // centre.
  box.transform().SetLocalScale({3, 1, 1});
  EXPECT_EQ(PointName({6.4f, 0}), "box");
  EXPECT_EQ(PointName({5, 0.6f}), "none");
  // One axis scaled to zero is enough to make the box untouchable, even at its centre.
  box.transform().SetLocalScale({0, 1, 1});
  EXPECT_EQ(PointName({5, 0}), "none");
}

TEST_F(Physics2DTest, RotatedBoxTurnsWithItsObject) {
  auto& box = Box("bar", {0, 0}, {4, 0.5f});
  // The 4 x 0.5 bar now reaches 2 up and down but only 0.25 to each side.
  box.transform().SetLocalEulerAngles({0, 0, 90});  // now upright
  EXPECT_EQ(PointName({0, 1.9f}), "bar");
  EXPECT_EQ(PointName({1.9f, 0}), "none");
}

TEST_F(Physics2DTest, RayAlongADirectionHitsTheFirstEntry) {
  // Made before "first" although it is entered later, at x = 4 against 2.5, so creation order
  // cannot give the right answer by chance.
  Circle("second", {5, 0}, 1);
  Circle("first", {3, 0}, 0.5f);
  Box("behind", {-3, 0}, {1, 1});

  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // any length of direction
  EXPECT_EQ(HitName(hit), "first");
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
  EXPECT_FLOAT_EQ(hit.point.x, 2.5f);
  EXPECT_EQ(hit.transform(), &hit.collider->transform());

  EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f)), "none") << "too short";
  hit = Physics2D::Raycast({0, 0}, {-1, 0});
  EXPECT_EQ(HitName(hit), "behind");
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
  EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {0, 1})), "none");
  // Starting inside one collider: that one, at the origin, even with another just ahead.
  hit = Physics2D::Raycast({4.5f, 0}, {-1, 0});
  EXPECT_EQ(HitName(hit), "second");
  EXPECT_EQ(hit.distance, 0);

  std::vector<std::string> order;
  // From x = -10 the entries are at distances 6.5, 12.5 and 14.
  for (const RaycastHit2D& h : Physics2D::RaycastAll({-10, 0}, {1, 0}, 100)) order.push_back(HitName(h));
  EXPECT_EQ(order, (std::vector<std::string>{"behind", "first", "second"}));
}

TEST_F(Physics2DTest, NoHitReadsFalse) {
  const RaycastHit2D none = Physics2D::Raycast({0, 0}, {0, 0});
  EXPECT_FALSE(none);
  EXPECT_EQ(none.transform(), nullptr);
}

TEST(LayerMaskTest, NamesAndMasks) {
  // -1 stands for a name that is not a layer. Names are case-sensitive, so "smallcircle" is
  // unknown.
  struct Case {
    const char* name;
    int layer;
  } cases[] = {{"Default", 0},     {"Ignore Raycast", 2}, {"UI", 5},
               {"SmallCircle", 8}, {"smallcircle", -1},   {"", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) {
      EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
  }
  // A layer without a name and a number out of range both give an empty string.
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::GetMask("Default", "SmallCircle"), (1 << 0) | (1 << 8));
  // An unknown name adds no bit, so a mask made from it alone matches nothing.
  EXPECT_EQ(LayerMask::GetMask("nope"), 0);
  EXPECT_EQ(LayerMask::GetMask(std::string("UI")), 1 << 5);
}

}  // namespace
}  // namespace engine
