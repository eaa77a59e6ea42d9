// Per-engine services: made on first use, one per engine, and destroyed with the engine after its
// objects, newest first.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using enginetest::Journal;

namespace {

Journal* g_journal = nullptr;  // the services below write their end here

struct Plain {
  ~Plain() { g_journal->Add("~Plain"); }
  int value = 0;
};

struct Hooked {
  explicit Hooked(Engine& e) : engine(&e) {}
  ~Hooked() { g_journal->Add("~Hooked"); }
  Engine* engine;
};

// Makes a Plain in its constructor: that one is older, so it goes after this one.
struct Dependent {
  explicit Dependent(Engine& e) : plain(&e.Service<Plain>()) {}
  ~Dependent() { g_journal->Add(plain->value == 7 ? "~Dependent(Plain alive)" : "~Dependent"); }
  Plain* plain;
};

// Still finds the services while its object is destroyed with the engine.
class User : public Component {
 protected:
  void OnDestroy() override {
    Plain* plain = Engine::Current().FindService<Plain>();
    g_journal->Add(plain ? "User.OnDestroy(Plain found)" : "User.OnDestroy");
  }
};

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() { g_journal = &journal; }
  ~ServicesTest() override { g_journal = nullptr; }
  Journal journal;
};

TEST_F(ServicesTest, MadeOnFirstUseOncePerEngine) {
  Engine a;
  EXPECT_EQ(a.FindService<Plain>(), nullptr);
  Plain& plain = a.Service<Plain>();
  EXPECT_EQ(&a.Service<Plain>(), &plain);
  EXPECT_EQ(a.FindService<Plain>(), &plain);
  EXPECT_EQ(a.Service<Hooked>().engine, &a);
  {
    Engine b;
    EXPECT_EQ(b.FindService<Plain>(), nullptr);
    EXPECT_NE(&b.Service<Plain>(), &plain);
  }
  journal.Take();
  EXPECT_EQ(a.FindService<Plain>(), &plain) << "the other engine's end leaves this one's";
}

TEST_F(ServicesTest, DestroyedAfterTheObjectsNewestFirst) {
  {
    Engine e;
    Object::Create("U").AddComponent<User>();
    e.Service<Dependent>().plain->value = 7;  // makes Plain first
    e.Service<Hooked>();
  }
  EXPECT_EQ(journal.Take(), "User.OnDestroy(Plain found) ~Hooked ~Dependent(Plain alive) ~Plain");
}

}  // namespace
