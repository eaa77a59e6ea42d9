/*
 * Checks MyEventCenter by registering small listener structs and broadcasting events to them. Each
 * handler that is reached appends a string to one shared vector, so a single comparison shows who
 * ran, in what order and with which arguments. The static calls work on the table of the current
 * engine, which the fixture creates anew for each test, so no registration carries over. The
 * structs further down change the table, broadcast again, expire a listener or throw from inside a
 * handler, to pin down what a running broadcast does then.
 */
#include "game/events/MyEventCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game {
namespace {

using E = MyEventType;

// Records every call as "name:arg".
struct Listener : engine::Trackable {
  explicit Listener(std::string n, std::vector<std::string>* log) : name(std::move(n)), calls(log) {}
  void OnNone() { calls->push_back(name); }
  void OnBool(bool b) { calls->push_back(name + ":" + (b ? "true" : "false")); }
  void OnString(std::string s) { calls->push_back(name + ":" + s); }
  void OnTwo(int a, float b) {
    // The float is cut to an int to keep the text short: 4.0f is logged as 4, where std::to_string
    // on the float would give 4.000000.
    calls->push_back(name + ":" + std::to_string(a) + "," + std::to_string(int(b)));
  }
  std::string name;
  // Borrowed from the fixture, not owned. Listeners share the one vector so that their calls
  // interleave in true call order.
  std::vector<std::string>* calls;
};

// Members are built in the order declared and destroyed in reverse: the engine exists before a
// test registers anything and outlives the listeners and their log.
class EventCenterTest : public ::testing::Test {
 protected:
  engine::Engine engine;  // holds the table of listeners
  std::vector<std::string> calls;
  Listener a{"a", &calls}, b{"b", &calls};
};

TEST_F(EventCenterTest, ListenersRunInRegistrationOrderWithTheirArguments) {
  // b goes in before a, so the expected order can come only from registration, not from names or
  // the order of declaration.
  MyEventCenter::AddListener(E::MapButtonSwitch, CallBack<bool>::From<&Listener::OnBool>(&b));
  MyEventCenter::AddListener(E::MapButtonSwitch, CallBack<bool>::From<&Listener::OnBool>(&a));
  MyEventCenter::AddListener(E::LockRandomButton, CallBack<>::From<&Listener::OnNone>(&a));
  MyEventCenter::AddListener(E::GuideChangeSortOpen, CallBack<int, float>::From<&Listener::OnTwo>(&a));
  MyEventCenter::Broadcast(E::MapButtonSwitch, true);
  MyEventCenter::Broadcast(E::LockRandomButton);
  MyEventCenter::Broadcast(E::GuideChangeSortOpen, 3, 4.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:true", "a:true", "a", "a:3,4"}));
}

TEST_F(EventCenterTest, StringLiteralReachesStringListeners) {
  MyEventCenter::AddListener(E::CloseGuide, CallBack<std::string>::From<&Listener::OnString>(&a));
  // The argument here is a literal, while the listener takes a std::string. Both this call and the
  // next, which names the type, have to arrive at the listener's callback type, since a mismatch
  // throws.
  MyEventCenter::Broadcast(E::CloseGuide, "Swipe");
  MyEventCenter::Broadcast<std::string>(E::CloseGuide, "Hint");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Swipe", "a:Hint"}));
}

TEST_F(EventCenterTest, BroadcastWithoutListenersIsSilent) {
  // With no entry in the table there is no callback type to compare with, so even an argument list
  // that differs from the one used for this event above passes quietly.
  EXPECT_NO_THROW(MyEventCenter::Broadcast(E::GuideChangeSortOpen));
  EXPECT_NO_THROW(MyEventCenter::Broadcast(E::PropSwitch, true));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventCenterTest, TheFiveMessagesAndTheTableStaysAsItWas) {
  // Returns the text of the EventCenterError that f throws. The fallback text turns a missing
  // throw into a readable mismatch, and an exception of another type escapes and fails the test.
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const EventCenterError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // This registration fixes the event's type as the callback without arguments; the mismatches
  // below are measured against it.
  MyEventCenter::AddListener(E::CloseCanvasOverLayer, CallBack<>::From<&Listener::OnNone>(&a));

  EXPECT_EQ(message([&] {
              MyEventCenter::AddListener(E::CloseCanvasOverLayer,
                                         CallBack<bool>::From<&Listener::OnBool>(&a));
            }),
            "尝试为事件CloseCanvasOverLayer添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类"
            "型为CallBack<bool>");
  EXPECT_EQ(
      message([&] { MyEventCenter::RemoveListener(E::OpenGuide, CallBack<>::From<&Listener::OnNone>(&a)); }),
      "移除监听错误：没有事件码OpenGuide");
  // The type names in the texts are short forms: CallBack alone when there are no arguments, and
  // string for std::string.
  EXPECT_EQ(message([&] {
              MyEventCenter::RemoveListener(E::CloseCanvasOverLayer,
                                            CallBack<std::string>::From<&Listener::OnString>(&a));
            }),
            "移除监听错误：尝试为事件CloseCanvasOverLayer移除不同类型的委托，当前委托类型为CallBack，要移除的"
            "委托类型为CallBack<string>");
  EXPECT_EQ(message([&] { MyEventCenter::Broadcast(E::CloseCanvasOverLayer, true); }),
            "广播事件错误：事件CloseCanvasOverLayer对应委托具有不同的类型");
  // An empty callback makes the event without any callback.
  MyEventCenter::AddListener(E::OpenGuide, CallBack<>());
  EXPECT_TRUE(MyEventCenter::HasEvent(E::OpenGuide));
  // Unlike the earlier removal from OpenGuide, the event now exists but holds no callback, which
  // has its own message. The failed removal must not drop the entry either.
  EXPECT_EQ(
      message([&] { MyEventCenter::RemoveListener(E::OpenGuide, CallBack<>::From<&Listener::OnNone>(&a)); }),
      "移除监听错误：事件OpenGuide没有对应的委托");
  EXPECT_TRUE(MyEventCenter::HasEvent(E::OpenGuide));

  // None of the failures changed the listeners.
  EXPECT_EQ(MyEventCenter::ListenerCount(E::CloseCanvasOverLayer), 1u);
  // One entry in the log proves two things: a is still registered, and the mistyped broadcast
  // above did not reach it.
  MyEventCenter::Broadcast(E::CloseCanvasOverLayer);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventCenterTest, RemovingTheLastListenerTakesTheEventOut) {
  auto none = CallBack<>::From<&Listener::OnNone>(&a);
  MyEventCenter::AddListener(E::UseHammer, none);
  // Equal callbacks are matched by object and method, so a caller need not keep the one it
  // registered.
  MyEventCenter::RemoveListener(E::UseHammer, CallBack<>::From<&Listener::OnNone>(&a));  // built afresh
  EXPECT_FALSE(MyEventCenter::HasEvent(E::UseHammer));
  // Removing from a missing event throws, while broadcasting it does not; a second removal is
  // therefore an error for the caller.
  EXPECT_THROW(MyEventCenter::RemoveListener(E::UseHammer, none), EventCenterError);
  EXPECT_NO_THROW(MyEventCenter::Broadcast(E::UseHammer));
  // Another callback type is accepted once the event is gone.
  EXPECT_NO_THROW(MyEventCenter::AddListener(E::UseHammer, CallBack<bool>::From<&Listener::OnBool>(&a)));
  EXPECT_TRUE(calls.empty());
}

// A game run's listeners never reach the next run's engine, and a nested engine leaves the outer
// one's table as it was.
TEST_F(EventCenterTest, EachEngineHasItsOwnTable) {
  MyEventCenter::AddListener(E::PropSwitch, CallBack<bool>::From<&Listener::OnBool>(&a));
  {
    // From here to the end of the block the static calls use this engine's table, so the outer
    // registration of the same event is not visible.
    engine::Engine next;
    EXPECT_FALSE(MyEventCenter::HasEvent(E::PropSwitch));
    MyEventCenter::AddListener(E::PropSwitch, CallBack<bool>::From<&Listener::OnBool>(&b));
    MyEventCenter::Broadcast(E::PropSwitch, true);
  }
  // The inner engine is gone and the outer table is in use again: only a hears this, and b's
  // registration went with its engine.
  MyEventCenter::Broadcast(E::PropSwitch, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:true", "a:false"}));
}

TEST_F(EventCenterTest, RemovingAnUnknownListenerChangesNothing) {
  MyEventCenter::AddListener(E::PropSwitch, CallBack<bool>::From<&Listener::OnBool>(&a));
  // The event exists and the type fits, so a listener that is not in the list is ignored; only a
  // missing event, an empty one or a wrong type throws.
  EXPECT_NO_THROW(MyEventCenter::RemoveListener(E::PropSwitch, CallBack<bool>::From<&Listener::OnBool>(&b)));
  MyEventCenter::Broadcast(E::PropSwitch, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:false"}));
}

TEST_F(EventCenterTest, TwiceRegisteredRunsTwiceAndOneRemovalTakesOne) {
  MyEventCenter::AddListener(E::OpenGuide, CallBack<>::From<&Listener::OnNone>(&a));
  MyEventCenter::AddListener(E::OpenGuide, CallBack<>::From<&Listener::OnNone>(&b));
  MyEventCenter::AddListener(E::OpenGuide, CallBack<>::From<&Listener::OnNone>(&a));
  MyEventCenter::Broadcast(E::OpenGuide);
  // The list a, b, a becomes a, b. Taking the first match instead would leave b, a, and the second
  // broadcast would show it.
  MyEventCenter::RemoveListener(E::OpenGuide, CallBack<>::From<&Listener::OnNone>(&a));  // the later one
  MyEventCenter::Broadcast(E::OpenGuide);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "a", "b"}));
}

// Changes made by a listener during a broadcast apply from the next broadcast on.
struct Mutator : engine::Trackable {
  std::vector<std::string>* calls;
  Listener* other;
  void OnNone() {
    calls->push_back("m");
    // The three calls take the event through every state while it is being broadcast: the list m,
    // b shrinks to m, then the event disappears, then it is made again with b alone.
    MyEventCenter::RemoveListener(MyEventType::OpenGuide, CallBack<>::From<&Listener::OnNone>(other));
    MyEventCenter::RemoveListener(MyEventType::OpenGuide, CallBack<>::From<&Mutator::OnNone>(this));
    MyEventCenter::AddListener(MyEventType::OpenGuide, CallBack<>::From<&Listener::OnNone>(other));
  }
};

TEST_F(EventCenterTest, ReentrantChangesDoNotShortenTheBroadcast) {
  Mutator m;
  m.calls = &calls;
  m.other = &b;
  MyEventCenter::AddListener(E::OpenGuide, CallBack<>::From<&Mutator::OnNone>(&m));
  MyEventCenter::AddListener(E::OpenGuide, CallBack<>::From<&Listener::OnNone>(&b));
  MyEventCenter::Broadcast(E::OpenGuide);  // b removed and re-added during it: still called once
  MyEventCenter::Broadcast(E::OpenGuide);  // now only the re-added b
  EXPECT_EQ(calls, (std::vector<std::string>{"m", "b", "b"}));
}

// Its two handlers sit on different events, and the first one raises the second.
struct Nester : engine::Trackable {
  std::vector<std::string>* calls;
  void OnHammer() {
    calls->push_back("hammer");
    // Runs to its end before returning, so unlock is logged ahead of the next UseHammer listener.
    MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  }
  void OnUnlock() { calls->push_back("unlock"); }
};

TEST_F(EventCenterTest, NestedBroadcastRunsInsideTheOuterOne) {
  Nester n;
  n.calls = &calls;
  MyEventCenter::AddListener(E::UseHammer, CallBack<>::From<&Nester::OnHammer>(&n));
  MyEventCenter::AddListener(E::UseHammer, CallBack<>::From<&Listener::OnNone>(&a));
  MyEventCenter::AddListener(E::UnlockRandomButton, CallBack<>::From<&Nester::OnUnlock>(&n));
  MyEventCenter::Broadcast(E::UseHammer);
  EXPECT_EQ(calls, (std::vector<std::string>{"hammer", "unlock", "a"}));
}

// Expires the references to the victim without destroying it. The object stays valid, so a wrong
// call would appear in the log instead of touching freed memory.
struct Killer : engine::Trackable {
  engine::Trackable* victim;
  void OnNone() { victim->ExpireRefs(); }
};

TEST_F(EventCenterTest, ListenerDestroyedDuringBroadcastIsSkipped) {
  Killer k;
  k.victim = &b;
  // Has to be registered before its victim, or b would already have run when its references
  // expire.
  MyEventCenter::AddListener(E::CloseCanvasOverLayer, CallBack<>::From<&Killer::OnNone>(&k));
  MyEventCenter::AddListener(E::CloseCanvasOverLayer, CallBack<>::From<&Listener::OnNone>(&b));
  MyEventCenter::AddListener(E::CloseCanvasOverLayer, CallBack<>::From<&Listener::OnNone>(&a));
  MyEventCenter::Broadcast(E::CloseCanvasOverLayer);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

struct Thrower : engine::Trackable {
  void OnNone() { throw std::runtime_error("listener failed"); }
};

TEST_F(EventCenterTest, AnErrorInAListenerEndsTheBroadcast) {
  Thrower t;
  MyEventCenter::AddListener(E::OpenGuide, CallBack<>::From<&Thrower::OnNone>(&t));
  MyEventCenter::AddListener(E::OpenGuide, CallBack<>::From<&Listener::OnNone>(&a));
  // The listener's own exception reaches the broadcaster unchanged, not wrapped in an
  // EventCenterError, and a, next in the list, is not called.
  EXPECT_THROW(MyEventCenter::Broadcast(E::OpenGuide), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game
