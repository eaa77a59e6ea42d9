// 3D ray casts: boxes and spheres through their object's transform, the origin inside a shape,
// misses, the distance limit, layers, and switched-off colliders.
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Queries run straight after the objects are set up, without stepping the engine, so colliders
// must be found and their transforms read at the time of the call.
class PhysicsTest : public ::testing::Test {
 protected:
  // Returns the collider, not the object, so a test can set the size or radius afterwards and
  // still reach the object through it.
  template <class C>
  C& Make(const char* name, Vector3 position) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(position);
    return o.AddComponent<C>();
  }
  // Keeps the order of the hits, so comparing the names also checks that they come nearest first.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.collider->name());
    return names;
  }
  Engine engine;
};

TEST_F(PhysicsTest, ARayFindsTheShapesItPassesThrough) {
  auto& box = Make<BoxCollider>("box", {0, 0, 5});
  box.size = {2, 2, 2};
  auto& sphere = Make<SphereCollider>("sphere", {0, 0, 10});
  sphere.radius = 1;
  Make<SphereCollider>("aside", {5, 0, 10});

  // Distances are in world units despite the direction's length of 2: the box's near face is at 5
  // - 1 = 4 and the sphere's at 10 - 1 = 9.
  const auto hits = Physics::RaycastAll({{0, 0, 0}, {0, 0, 2}});  // direction need not be unit
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"box", "sphere"}));
  EXPECT_FLOAT_EQ(hits[0].distance, 4);
  EXPECT_EQ(hits[0].point, (Vector3{0, 0, 4}));
  EXPECT_FLOAT_EQ(hits[1].distance, 9);

  // With a limit of 6 the box at 4 is kept and the sphere at 9 is dropped.
  EXPECT_EQ(Names(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 6)), (std::vector<std::string>{"box"}));
  EXPECT_TRUE(Physics::RaycastAll({{0, 0, 0}, {0, 0, -1}}).empty());  // both lie behind
  EXPECT_TRUE(Physics::RaycastAll({{0, 0, 0}, {0, 0, 0}}).empty());   // no direction
}

TEST_F(PhysicsTest, AnOriginInsideIsAHitAtTheOrigin) {
  Make<BoxCollider>("box", {0, 0, 0});
  Make<SphereCollider>("sphere", {0.2f, 0, 0});
  const auto hits = Physics::RaycastAll({{0.1f, 0.1f, 0}, {1, 0, 0}});
  ASSERT_EQ(hits.size(), 2u);
  // Both distances are 0, so the loop checks each hit alike and expects no order between them.
  for (const RaycastHit& h : hits) {
    EXPECT_FLOAT_EQ(h.distance, 0) << h.collider->name();
    EXPECT_EQ(h.point, (Vector3{0.1f, 0.1f, 0}));
  }
}

TEST_F(PhysicsTest, ShapesFollowTheirObjectsRotationAndScale) {
  auto& box = Make<BoxCollider>("box", {0, 0, 10});
  box.size = {1, 1, 1};
  box.transform().SetLocalScale({6, 1, 1});
  // Size 1 scaled by 6 reaches x = 3, so the ray at 2.5 hits. Turned by 90 degrees, the box
  // reaches only 0.5 along x but 3 along y.
  EXPECT_EQ(Physics::RaycastAll({{2.5f, 0, 0}, {0, 0, 1}}).size(), 1u);  // inside the stretched box
  box.transform().SetEulerAngles({0, 0, 90});                            // now tall, not wide
  EXPECT_TRUE(Physics::RaycastAll({{2.5f, 0, 0}, {0, 0, 1}}).empty());
  const auto hits = Physics::RaycastAll({{0, 2.5f, 0}, {0, 0, 1}});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);

  // Stretched along the ray: the near face comes closer, measured in world units.
  auto& deep = Make<BoxCollider>("deep", {20, 0, 10});
  deep.transform().SetLocalScale({1, 1, 4});
  const auto deepHits = Physics::RaycastAll({{20, 0, 0}, {0, 0, 1}});
  ASSERT_EQ(deepHits.size(), 1u);
  // Half of the unit depth times 4 is 2, so the near face is at 10 - 2 = 8.
  EXPECT_NEAR(deepHits[0].distance, 8, 1e-4f);
  EXPECT_NEAR(deepHits[0].point.z, 8, 1e-4f);
}

TEST_F(PhysicsTest, LayersAndSwitchedOffCollidersAreLeftOut) {
  Make<BoxCollider>("plain", {0, 0, 5});
  Make<BoxCollider>("ignored", {0, 0, 6}).gameObject().SetLayer(Physics::IgnoreRaycastLayer);
  Make<BoxCollider>("ui", {0, 0, 7}).gameObject().SetLayer(Layers::UI);
  Make<BoxCollider>("disabled", {0, 0, 8}).SetEnabled(false);
  Make<BoxCollider>("inactive", {0, 0, 9}).gameObject().SetActive(false);
  // The ray runs through all five boxes, so a name absent from the result was filtered out, not
  // missed.
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"plain", "ui"}));
  // The last argument is a set of bits, one per layer, hence the shift of the layer number.
  EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::Infinity, 1 << Layers::UI)),
            (std::vector<std::string>{"ui"}));
}

}  // namespace
}  // namespace engine
