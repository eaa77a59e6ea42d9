// The reward hand-over queues: arrival order, the next drain, never inside the append, each
// callback at most once.
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "services/ads/CallbackQueue.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace services::test {
namespace {

using Journal = std::vector<std::string>;

TEST(CallbackQueueTest, RunsInArrivalOrderAtTheDrainNotAtTheAppend) {
  CallbackQueue queue("q");
  Journal ran;
  // The name is captured by value because the loop variable is gone by the time the queue is
  // drained.
  for (const char* name : {"A", "B", "C"}) queue.Add([&ran, name] { ran.push_back(name); });
  // A null callback takes no place in the queue: four calls to Add leave a count of three.
  queue.Add(nullptr);  // dropped
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.PendingCount(), 3u);
  queue.Drain();
  EXPECT_EQ(ran, (Journal{"A", "B", "C"}));
  queue.Drain();  // nothing queued: nothing runs
  EXPECT_EQ(ran.size(), 3u);
}

TEST(CallbackQueueTest, ACallbackQueuedOrDrainingDuringADrainWaitsForTheNext) {
  CallbackQueue queue("q");
  Journal ran;
  queue.Add([&] {
    ran.push_back("outer");
    // Added while the drain is under way, so it is not part of the current batch. The first drain
    // runs "outer" and "second", and the next one runs this.
    queue.Add([&] { ran.push_back("queued inside"); });
    queue.Drain();  // re-entered: must not run or disturb anything
  });
  queue.Add([&] { ran.push_back("second"); });
  queue.Drain();
  EXPECT_EQ(ran, (Journal{"outer", "second"}));
  queue.Drain();
  EXPECT_EQ(ran, (Journal{"outer", "second", "queued inside"}));
}

TEST(CallbackQueueTest, AThrowingCallbackRunsOnceAndNeitherRepeatsNorLosesTheOthers) {
  CallbackQueue queue("q");
  Journal ran;
  queue.Add([&] { ran.push_back("before"); });
  // The exception must not leave Drain. Its text is logged, the callback after it still runs in
  // the same drain, and the second drain finds nothing to repeat.
  queue.Add([&] {
    ran.push_back("throws");
    throw std::runtime_error("reward failed");
  });
  queue.Add([&] { ran.push_back("after"); });
  engine::LogCapture log;
  queue.Drain();
  EXPECT_TRUE(log.Contains("reward failed"));
  queue.Drain();
  EXPECT_EQ(ran, (Journal{"before", "throws", "after"}));
}

TEST_F(AdsTest, ThreadedCallbackRunsAtTheFacadesNextFrameOnTheMainThread) {
  BaseAdsManager::EnsureInstance();
  Journal ran;
  std::vector<std::thread::id> threads;
  std::thread bridge([&] {
    for (const char* name : {"A", "B", "C"})
      ThreadedCallback::AddCallback([&, name] {
        ran.push_back(name);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // Joining first means the appends are finished and that ran can be read here without a lock.
  bridge.join();
  EXPECT_TRUE(ran.empty());
  Frame();
  EXPECT_EQ(ran, (Journal{"A", "B", "C"}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(AdsTest, ThreadedCallbackManagerKeepsItsFirstComponentAndQueuesWithoutOne) {
  Journal ran;
  // The queue belongs to the class, not to a component, so a callback added early is kept until a
  // component's frame drains it.
  ThreadedCallbackManager::AddCallback([&] { ran.push_back("early"); });
  Frame();
  EXPECT_TRUE(ran.empty());  // no component yet: it waits

  auto& first = engine::Object::Create("Callbacks").AddComponent<ThreadedCallbackManager>();
  EXPECT_EQ(ThreadedCallbackManager::Instance(), &first);
  EXPECT_EQ(first.gameObject().scene(), &engine::SceneManager::DontDestroyScene());
  Frame();
  EXPECT_EQ(ran, (Journal{"early"}));

  // The second component must not become the instance. Its arrival must neither lose the callback
  // queued next nor make it run twice.
  engine::Ref<engine::Object> second = &engine::Object::Create("Callbacks (2)");
  second->AddComponent<ThreadedCallbackManager>();
  ThreadedCallbackManager::AddCallback([&] { ran.push_back("through the first"); });
  Frame();
  EXPECT_FALSE(second);  // destroyed itself at the end of the frame
  EXPECT_EQ(ThreadedCallbackManager::Instance(), &first);
  EXPECT_EQ(ran, (Journal{"early", "through the first"}));

  engine::Object::DestroyImmediate(&first.gameObject());
  EXPECT_EQ(ThreadedCallbackManager::Instance(), nullptr);
}

// Appends from four threads while the main thread drains: every callback runs exactly once, on
// the main thread, each thread's in its own order.
TEST(CallbackQueueThreadTest, FourThreadsAppendWhileTheMainThreadDrains) {
  constexpr int kThreads = 4, kEach = 10'000;
  CallbackQueue queue("q");
  // One list per appending thread. The callbacks write here during Drain, so no lock is needed as
  // long as they run on the main thread, which offMain checks.
  std::vector<std::vector<int>> seen(kThreads);  // main thread only
  std::atomic<int> finished{0};
  const auto main = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        queue.Add([&, t, i] {
          if (std::this_thread::get_id() != main) ++offMain;
          seen[t].push_back(i);
        });
      // Counted after a thread's last append, so once the main loop reads four, all 40,000
      // callbacks have been added.
      ++finished;
    });
  while (finished < kThreads) queue.Drain();
  for (auto& t : threads) t.join();
  // Picks up callbacks appended after the loop's last drain but before the final thread was
  // counted.
  queue.Drain();

  EXPECT_EQ(offMain, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << t;
    // Each entry must equal its own index. Together with the size check this catches a lost,
    // repeated or reordered callback.
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << t;
  }
  EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(CallbackQueueThreadTest, TheClassQueuesTakeAppendsFromManyThreads) {
  // This test has no fixture to reset the class-wide queues, so it empties them itself; leftovers
  // would spoil the counts.
  ThreadedCallback::Clear();
  ThreadedCallbackManager::Clear();
  std::atomic<int> ran{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        ThreadedCallback::AddCallback([&] { ++ran; });
        ThreadedCallbackManager::AddCallback([&] { ++ran; });
      }
    });
  for (auto& t : threads) t.join();
  // Four threads add 1,000 callbacks to each queue. Draining one queue must bring ran to 4,000,
  // not 8,000, which shows that the two are separate.
  EXPECT_EQ(ThreadedCallback::PendingCount(), 4000u);
  EXPECT_EQ(ThreadedCallbackManager::PendingCount(), 4000u);
  ThreadedCallback::ImplementRewardCallBack();
  EXPECT_EQ(ran, 4000);
  // The callbacks still queued refer to the local counter ran. They must be dropped before it goes
  // out of scope, or a later drain would write to a dead variable.
  ThreadedCallbackManager::Clear();
}

}  // namespace
}  // namespace services::test
