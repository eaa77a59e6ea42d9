// The two reward hand-overs: the facade's per-frame drain, the kept component's, and appends from
// many threads (the queue itself is tested with the engine core).
#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace services::test {
namespace {

using Journal = std::vector<std::string>;

TEST_F(AdsTest, ThreadedCallbackRunsAtTheFacadesNextFrameOnTheMainThread) {
  BaseAdsManager::EnsureInstance();
  // Neither vector has a lock: the callbacks write to them during Frame on the main thread, after
  // the bridge thread has been joined.
  Journal ran;
  std::vector<std::thread::id> threads;
  std::thread bridge([&] {
    // Each callback copies name, since the loop variable is gone by the time the queue is drained.
    for (const char* name : {"A", "B", "C"})
      ThreadedCallback::AddCallback([&, name] {
        ran.push_back(name);
        threads.push_back(std::this_thread::get_id());
      });
  });
  bridge.join();
  EXPECT_TRUE(ran.empty());
  Frame();
  EXPECT_EQ(ran, (Journal{"A", "B", "C"}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(AdsTest, ThreadedCallbackManagerKeepsItsFirstComponentAndQueuesWithoutOne) {
  Journal ran;
  // The queue belongs to the class and not to a component, so the entry survives the frame below
  // and runs once a component exists.
  ThreadedCallbackManager::AddCallback([&] { ran.push_back("early"); });
  Frame();
  EXPECT_TRUE(ran.empty());  // no component yet: it waits

  auto& first = engine::Object::Create("Callbacks").AddComponent<ThreadedCallbackManager>();
  EXPECT_EQ(ThreadedCallbackManager::Instance(), &first);
  EXPECT_EQ(first.gameObject().scene(), &engine::SceneManager::DontDestroyScene());
  Frame();
  EXPECT_EQ(ran, (Journal{"early"}));

  engine::Ref<engine::Object> second = &engine::Object::Create("Callbacks (2)");
  second->AddComponent<ThreadedCallbackManager>();
  // Added while the second component still exists. The journal must gain this entry once, so the
  // extra component neither takes it away nor runs it twice.
  ThreadedCallbackManager::AddCallback([&] { ran.push_back("through the first"); });
  Frame();
  EXPECT_FALSE(second);  // destroyed itself at the end of the frame
  EXPECT_EQ(ThreadedCallbackManager::Instance(), &first);
  EXPECT_EQ(ran, (Journal{"early", "through the first"}));

  engine::Object::DestroyImmediate(&first.gameObject());
  EXPECT_EQ(ThreadedCallbackManager::Instance(), nullptr);
}

TEST(CallbackQueueThreadTest, TheClassQueuesTakeAppendsFromManyThreads) {
  // This test has no fixture to reset the services, so both static queues are emptied first;
  // leftovers would spoil the exact counts.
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
  // 4 threads times 1000 appends gives 4000 per queue; a lost append would lower the count.
  EXPECT_EQ(ThreadedCallback::PendingCount(), 4000u);
  EXPECT_EQ(ThreadedCallbackManager::PendingCount(), 4000u);
  ThreadedCallback::ImplementRewardCallBack();
  // Only the first queue was drained, so the total is 4000 and not 8000.
  EXPECT_EQ(ran, 4000);
  // The 4000 callbacks still queued refer to the local counter, so they are dropped before it goes
  // out of scope.
  ThreadedCallbackManager::Clear();
}

}  // namespace
}  // namespace services::test
