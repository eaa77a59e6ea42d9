// The main-thread hand-over: arrival order, the next drain, never inside the add, each callback
// at most once, the later-frame hold, and adds from many threads while the main thread drains.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

namespace {

using engine::MainThreadQueue;
using Names = std::vector<std::string>;

TEST(MainThreadQueueTest, RunsInArrivalOrderAtTheDrainNotAtTheAdd) {
  MainThreadQueue queue("q");
  Names ran;
  for (const char* name : {"A", "B", "C"}) queue.Add([&ran, name] { ran.push_back(name); });
  queue.Add(nullptr);  // dropped
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.PendingCount(), 3u);
  queue.Drain();
  EXPECT_EQ(ran, (Names{"A", "B", "C"}));
  queue.Drain();  // nothing queued: nothing runs
  EXPECT_EQ(ran.size(), 3u);
}

TEST(MainThreadQueueTest, ACallbackQueuedOrDrainingDuringADrainWaitsForTheNext) {
  MainThreadQueue queue("q");
  Names ran;
  queue.Add([&] {
    ran.push_back("outer");
    queue.Add([&] { ran.push_back("queued inside"); });
    queue.Drain();  // re-entered: must not run or disturb anything
  });
  queue.Add([&] { ran.push_back("second"); });
  queue.Drain();
  EXPECT_EQ(ran, (Names{"outer", "second"}));
  queue.Drain();
  EXPECT_EQ(ran, (Names{"outer", "second", "queued inside"}));
}

TEST(MainThreadQueueTest, AThrowingCallbackRunsOnceAndNeitherRepeatsNorLosesTheOthers) {
  MainThreadQueue queue("q");
  Names ran;
  queue.Add([&] { ran.push_back("before"); });
  queue.Add([&] {
    ran.push_back("throws");
    throw std::runtime_error("reward failed");
  });
  queue.Add([&] { ran.push_back("after"); });
  engine::LogCapture log;
  queue.Drain();
  EXPECT_TRUE(log.Contains("reward failed"));
  queue.Drain();
  EXPECT_EQ(ran, (Names{"before", "throws", "after"}));
}

// A callback held for a later frame waits through every drain of its own frame, however late in
// the frame it comes, while the plain ones queued beside it run; the order among them stays.
TEST(MainThreadQueueTest, ALaterFrameCallbackWaitsOutItsFrameAndKeepsItsPlace) {
  engine::Engine engine;
  MainThreadQueue queue("q");
  Names ran;
  engine.AddSystem(engine::FramePhase::Input, [&] { queue.Drain(); });
  engine.AddSystem(engine::FramePhase::Render, [&] {
    if (engine::Time::frameCount() != 1) return;
    queue.AddForLaterFrame([&] { ran.push_back("held 1"); });
    queue.Add([&] { ran.push_back("plain"); });
    queue.AddForLaterFrame([&] { ran.push_back("held 2"); });
    queue.Drain();  // still frame 1: only the plain one
  });
  engine.Step(1.0f / 60);
  EXPECT_EQ(ran, (Names{"plain"}));
  EXPECT_EQ(queue.PendingCount(), 2u);
  engine.Step(1.0f / 60);
  EXPECT_EQ(ran, (Names{"plain", "held 1", "held 2"}));
}

TEST(MainThreadQueueTest, ClearDropsEverythingWaiting) {
  MainThreadQueue queue("q");
  int ran = 0;
  queue.Add([&] { ++ran; });
  queue.AddForLaterFrame([&] { ++ran; });
  queue.Clear();
  EXPECT_EQ(queue.PendingCount(), 0u);
  queue.Drain();
  EXPECT_EQ(ran, 0);
}

// Adds from four threads while the main thread drains: every callback runs exactly once, on the
// main thread, each thread's in its own order.
TEST(MainThreadQueueTest, FourThreadsAddWhileTheMainThreadDrains) {
  constexpr int kThreads = 4, kEach = 10'000;
  MainThreadQueue queue("q");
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
      ++finished;
    });
  while (finished < kThreads) queue.Drain();
  for (auto& t : threads) t.join();
  queue.Drain();

  EXPECT_EQ(offMain, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << t;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << t;
  }
  EXPECT_EQ(queue.PendingCount(), 0u);
}

}  // namespace
