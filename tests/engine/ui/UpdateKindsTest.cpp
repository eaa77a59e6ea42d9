// Which components the engine calls Update and LateUpdate on: the kinds that override them,
// whether they derive from Component directly or from a built-in component, and no others.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class UpdateKindsTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  Engine engine;
};

// Counts the calls it gets; each kind overrides a different pair, on a plain or a built-in base.
struct Calls {
  int update = 0, late = 0;
};
template <class Base>
class Counted : public Base {
 public:
  explicit Counted(Calls& c) : calls(c) {}
  Calls& calls;
};
template <class Base>
class WithUpdate : public Counted<Base> {
 public:
  using Counted<Base>::Counted;

 protected:
  void Update() override { ++this->calls.update; }
};
template <class Base>
class WithLateUpdate : public Counted<Base> {
 public:
  using Counted<Base>::Counted;
  void LateUpdate() override { ++this->calls.late; }  // public: seen as its own
};
class Both : public WithUpdate<Component> {
 public:
  using WithUpdate::WithUpdate;

 private:  // not visible from outside: counts as overriding
  void LateUpdate() override { ++calls.late; }
};
class InheritsUpdate : public WithUpdate<Component> {  // overrides nothing itself
 public:
  using WithUpdate::WithUpdate;
};

TEST_F(UpdateKindsTest, UpdateAndLateUpdateRunExactlyForTheKindsThatOverrideThem) {
  struct Kind {
    const char* name;
    std::function<void(Object&, Calls&)> add;
    int updatesPerFrame, latesPerFrame;
  };
  const Kind kinds[] = {
      {"plain", [](Object& o, Calls& c) { o.AddComponent<Counted<Component>>(c); }, 0, 0},
      {"Update", [](Object& o, Calls& c) { o.AddComponent<WithUpdate<Component>>(c); }, 1, 0},
      {"LateUpdate", [](Object& o, Calls& c) { o.AddComponent<WithLateUpdate<Component>>(c); }, 0, 1},
      {"both, one private", [](Object& o, Calls& c) { o.AddComponent<Both>(c); }, 1, 1},
      {"inherited Update", [](Object& o, Calls& c) { o.AddComponent<InheritsUpdate>(c); }, 1, 0},
      {"built-in Image with Update", [](Object& o, Calls& c) { o.AddComponent<WithUpdate<Image>>(c); }, 1, 0},
      {"built-in collider with LateUpdate",
       [](Object& o, Calls& c) { o.AddComponent<WithLateUpdate<BoxCollider2D>>(c); }, 0, 1},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Calls calls;
    Object& o = Object::CreateUI(kind.name, nullptr);
    kind.add(o, calls);
    Frames(3);
    EXPECT_EQ(calls.update, 3 * kind.updatesPerFrame);
    EXPECT_EQ(calls.late, 3 * kind.latesPerFrame);
    Object::DestroyImmediate(&o);
  }
}

}  // namespace
}  // namespace engine
