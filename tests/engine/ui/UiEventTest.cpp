// UI event listeners tied to a lifetime: a receiver's member (with or without the event's
// arguments) is skipped and dropped once the receiver is destroyed and found again by receiver and
// member; a scoped connection removes its listener when it goes, even after the event has gone.
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Heard {
  std::vector<std::string> lines;
};

class Panel : public Component {
 public:
  explicit Panel(Heard& heard) : heard_(heard) {}
  void Close() { heard_.lines.push_back(name() + ".Close"); }
  void Value(bool on) { heard_.lines.push_back(name() + (on ? ".on" : ".off")); }

 protected:
  Heard& heard_;
};

class ShopPanel : public Panel {
 public:
  using Panel::Panel;
  void Buy() { heard_.lines.push_back(name() + ".Buy"); }
};

class UiEventTest : public ::testing::Test {
 protected:
  Engine engine;
  Heard heard;
};

TEST_F(UiEventTest, ADestroyedReceiverIsSkippedAndDropped) {
  UiEvent<> onClick;
  Object& a = Object::Create("A");
  Object& b = Object::Create("B");
  onClick.AddListener(&a.AddComponent<Panel>(heard), &Panel::Close);
  onClick.AddListener(&b.AddComponent<ShopPanel>(heard), &ShopPanel::Buy);
  onClick.AddListener(b.GetComponent<ShopPanel>(), &Panel::Close);  // a base member on a derived receiver
  onClick.Invoke();
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"A.Close", "B.Buy", "B.Close"}));

  heard.lines.clear();
  Object::DestroyImmediate(&b);
  EXPECT_EQ(onClick.listenerCount(), 1);
  onClick.Invoke();
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"A.Close"}));

  Object::Destroy(&a);  // deferred: still called until the frame ends
  heard.lines.clear();
  engine.Step(0.02f);
  onClick.Invoke();
  EXPECT_TRUE(heard.lines.empty());
  EXPECT_EQ(onClick.listenerCount(), 0);
}

TEST_F(UiEventTest, AReceiverThatDestroysItselfInItsListenerEndsTheCallQuietly) {
  UiEvent<bool> onValueChanged;
  Object& a = Object::Create("A");
  auto& panel = a.AddComponent<Panel>(heard);
  onValueChanged.AddListener(&panel, &Panel::Value);
  onValueChanged.AddListener([&](bool) { Object::DestroyImmediate(&a); });
  onValueChanged.AddListener(&panel, &Panel::Value);  // destroyed by now: skipped
  onValueChanged.Invoke(true);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"A.on"}));
  EXPECT_EQ(onValueChanged.listenerCount(), 1);
}

TEST_F(UiEventTest, FindsTheLatestEntryOfAReceiverAndMemberAgain) {
  UiEvent<bool> onValueChanged;
  auto& a = Object::Create("A").AddComponent<Panel>(heard);
  auto& b = Object::Create("B").AddComponent<Panel>(heard);
  onValueChanged.AddListener(&a, &Panel::Value);
  onValueChanged.AddListener(&b, &Panel::Close);  // takes none of the event's arguments
  onValueChanged.AddListener(&a, &Panel::Value);
  EXPECT_TRUE(onValueChanged.RemoveListener(&a, &Panel::Value));
  onValueChanged.Invoke(false);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"A.off", "B.Close"}));

  EXPECT_FALSE(onValueChanged.RemoveListener(&b, &Panel::Value)) << "another member";
  EXPECT_TRUE(onValueChanged.RemoveListener(&b, &Panel::Close));
  EXPECT_TRUE(onValueChanged.RemoveListener(&a, &Panel::Value));
  EXPECT_FALSE(onValueChanged.RemoveListener(&a, &Panel::Value));
  EXPECT_EQ(onValueChanged.listenerCount(), 0);
}

TEST_F(UiEventTest, AConnectionRemovesItsListenerWhenItGoes) {
  UiEvent<> onClick;
  int calls = 0;
  {
    Connection scoped = onClick.Connect([&] { ++calls; });
    Connection moved = std::move(scoped);
    EXPECT_FALSE(scoped.connected());
    onClick.Invoke();
  }
  onClick.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(onClick.listenerCount(), 0);

  Connection kept = onClick.Connect([&] { ++calls; });
  kept.Release();  // stays registered
  kept = onClick.Connect([&] { calls += 10; });
  kept.Disconnect();
  onClick.Invoke();
  EXPECT_EQ(calls, 2);
}

TEST_F(UiEventTest, AConnectionThatOutlivesItsEventDoesNothing) {
  Connection outlives;
  {
    auto onClick = std::make_unique<UiEvent<>>();
    outlives = onClick->Connect([] {});
  }
  outlives.Disconnect();  // ASan: no use of the freed event
  EXPECT_FALSE(outlives.connected());
}

}  // namespace
}  // namespace engine
