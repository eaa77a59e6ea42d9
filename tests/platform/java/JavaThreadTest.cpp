/*
 * Drives the bridge's Java thread with an emulated class that keeps a callback and answers through
 * it. A call goes from the test thread through JavaClass to the emulated method, which posts a
 * proxy call; the Java thread then runs the callback, and the bridge's recorder notes both sides.
 * Results written on the Java thread are plain variables in many tests, so Drain has to come
 * before they are read. The shutdown tests build their own bridge or thread, since they check what
 * happens as it ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/java/Bridge.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaProxy.h"
#include "platform/java/JavaThread.h"

namespace platform::java {
namespace {

constexpr const char* kAsync = "com.example.Async";
constexpr const char* kCallback = "com.example.Async$Callback";

// An emulated library that keeps the callback it is given and answers on the Java thread, as the
// publisher's libraries do.
JavaClassDef AsyncClass() {
  // Shared by the setCallback and start lambdas through a shared_ptr, so it outlives this function
  // for as long as the definition keeps them. The mutex is needed because start is called from
  // several threads at once.
  struct Kept {
    std::mutex mutex;
    std::shared_ptr<JavaProxy> callback;
  };
  auto kept = std::make_shared<Kept>();
  JavaClassDef def(kAsync);
  def.Static("setCallback", {JavaType::Proxy}, [kept](const JavaArgs& a) {
    std::lock_guard lock(kept->mutex);
    kept->callback = a[0].AsProxy();
  });
  def.Static("start", {JavaType::Int}, [kept](const JavaArgs& a) {
    // The pointer is copied under the lock and posted after it is released, so the bridge is not
    // entered with the mutex held. The copy also keeps the proxy alive if another is set
    // meanwhile.
    std::shared_ptr<JavaProxy> callback;
    {
      std::lock_guard lock(kept->mutex);
      callback = kept->callback;
    }
    Bridge::Current().PostProxyCall(callback, "onDone", {a[0], "done"});
  });
  def.Static("echo", {JavaType::Int}, [](const JavaArgs& a) { return a[0].AsInt(); });
  // Does nothing by itself; the concurrency test scripts its outcome to make it throw.
  def.Static("ping", {}, [](const JavaArgs&) {});
  return def;
}

class JavaThreadTest : public ::testing::Test {
 protected:
  JavaThreadTest() { bridge.registry().Register(AsyncClass()); }
  Bridge bridge{Recording::On};
};

TEST_F(JavaThreadTest, ProxyCallbacksArriveOnTheJavaThread) {
  auto callback = std::make_shared<JavaProxy>(kCallback);
  std::thread::id ranOn;
  JavaArgs got;
  callback->Implement("onDone", [&](const JavaArgs& a) {
    ranOn = std::this_thread::get_id();
    got = a;
  });
  JavaClass async(kAsync);
  async.CallStatic("setCallback", callback);
  async.CallStatic("start", 3);
  // Both ranOn and got are written on the Java thread without a lock, so they may be read only
  // after this wait.
  bridge.Drain();

  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(ranOn, bridge.JavaThreadId());
  EXPECT_EQ(got, (JavaArgs{3, "done"}));
  auto calls = bridge.recorder().Calls(kCallback, "onDone");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].onJavaThread);
  // In the recorded text strings are quoted and numbers are not, and a callback carries the prefix
  // "proxy". As an argument, a proxy is written as "proxy:" and its interface name.
  EXPECT_EQ(calls[0].Text(), "proxy com.example.Async$Callback.onDone(3, \"done\")");
  EXPECT_EQ(bridge.recorder().CallTexts()[0],
            "com.example.Async.setCallback(proxy:com.example.Async$Callback)");
}

TEST_F(JavaThreadTest, TasksRunInOrderAndDrainWaitsForTasksTheyQueue) {
  std::vector<int> order;  // written only on the Java thread, read after Drain
  for (int i = 0; i < 5; ++i)
    bridge.PostToJavaThread([&, i] {
      order.push_back(i);
      // Queued from inside the last task, when Drain may already be waiting. Drain must cover it
      // too, or the 5 could be missing from the list.
      if (i == 4) Bridge::Current().PostToJavaThread([&] { order.push_back(5); });
    });
  bridge.Drain();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(JavaThreadTest, AFailingCallbackIsLoggedAndTheThreadGoesOn) {
  engine::LogCapture log;
  auto callback = std::make_shared<JavaProxy>(kCallback);  // implements nothing
  // With no onDone implemented, the call ends in a NoSuchMethodError on the Java thread, which is
  // logged there rather than thrown to this caller.
  bridge.PostProxyCall(callback, "onDone", {1});
  // A plain C++ exception must be caught as well: one that left the thread's function would end
  // the process.
  bridge.PostToJavaThread([] { throw std::runtime_error("task broke"); });
  bool ranAfter = false;
  bridge.PostToJavaThread([&] { ranAfter = true; });
  bridge.Drain();
  EXPECT_TRUE(ranAfter);
  EXPECT_TRUE(log.Contains("Uncaught exception in the proxy method com.example.Async$Callback.onDone"));
  EXPECT_TRUE(log.Contains(
      "java.lang.NoSuchMethodError: no such proxy method: com.example.Async$Callback.onDone(1)"));
  EXPECT_TRUE(log.Contains("task broke"));
}

TEST_F(JavaThreadTest, DrainOnTheJavaThreadIsRefused) {
  bool refused = false;
  bridge.PostToJavaThread([&] {
    try {
      // Waiting here would mean waiting for the very task that is running, so the call throws
      // logic_error instead of blocking forever.
      Bridge::Current().Drain();
    } catch (const std::logic_error&) {
      refused = true;
    }
  });
  bridge.Drain();
  EXPECT_TRUE(refused);
}

TEST(JavaThreadShutdownTest, TheBridgeRunsWhatIsQueuedBeforeItGoes) {
  std::atomic<int> ran{0};
  {
    // There is no Drain on purpose: leaving the scope destroys the bridge, and the destructor has
    // to run all 20 tasks before it returns.
    Bridge bridge{Recording::On};
    for (int i = 0; i < 20; ++i)
      bridge.PostToJavaThread([&] {
        EXPECT_NE(Bridge::TryCurrent(), nullptr);  // still current while its thread finishes
        ++ran;
      });
  }
  EXPECT_EQ(ran.load(), 20);
}

TEST(JavaThreadShutdownTest, AThreadNeverGivenATaskStopsAndRefusesLaterOnes) {
  JavaThread thread;
  thread.Drain();  // nothing queued: returns at once
  thread.Stop();
  engine::LogCapture log;
  bool ran = false;
  // The task is dropped and a message logged, with no exception to the caller. The second Stop
  // then shows that stopping twice is allowed.
  thread.Post([&] { ran = true; });
  thread.Stop();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("a task was posted after the bridge stopped"));
}

TEST_F(JavaThreadTest, CallsFromSeveralThreadsWhileCallbacksAreDelivered) {
  constexpr int kThreads = 4;
  // A multiple of three, so the switch below splits each thread's calls evenly: 100 starts, 100
  // echoes and 100 pings.
  constexpr int kCallsEach = 300;
  std::atomic<int> delivered{0};
  auto callback = std::make_shared<JavaProxy>(kCallback);
  callback->Implement("onDone", [&](const JavaArgs& a) {
    // Callbacks call back into the bridge from the Java thread, as the ads callbacks do.
    EXPECT_EQ(JavaClass(kAsync).CallStatic<int>("echo", a[0].AsInt()), a[0].AsInt());
    ++delivered;
  });
  JavaClass(kAsync).CallStatic("setCallback", callback);
  bridge.recorder().Clear();

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      JavaClass async(kAsync);
      for (int i = 0; i < kCallsEach; ++i) {
        switch (i % 3) {
          case 0:
            async.CallStatic("start", i);
            break;
          case 1:
            // Each thread echoes its own number, so an answer delivered to the wrong thread would
            // show.
            EXPECT_EQ(async.CallStatic<int>("echo", t), t);
            break;
          default:  // scripts are added and used up from every thread
            // Each script serves one call. A thread may use up a script that another added, but
            // since every ping follows an add of its own, there is one left for it and every ping
            // throws.
            bridge.scripts().Add(kAsync, "ping",
                                 ScriptedOutcome::Throw("java.lang.IllegalStateException", ""), 1);
            EXPECT_THROW(async.CallStatic("ping"), JavaException);
        }
      }
    });
  // Join comes before Drain: a thread still running could post another callback after Drain had
  // returned.
  for (auto& th : threads) th.join();
  bridge.Drain();

  // 4 * 300 / 3 = 400 of each kind. Each start leads to one callback, which makes an echo of its
  // own, so echoes come to 400 + 400 = 800.
  const int starts = kThreads * kCallsEach / 3;
  EXPECT_EQ(delivered.load(), starts);
  EXPECT_EQ(bridge.recorder().Count(kAsync, "start"), starts);
  EXPECT_EQ(bridge.recorder().Count(kAsync, "echo"), starts * 2);  // the threads' and the callbacks'
  EXPECT_EQ(bridge.recorder().Count(kAsync, "ping"), starts);
  EXPECT_EQ(bridge.recorder().Count(kCallback, "onDone"), starts);
}

}  // namespace
}  // namespace platform::java
