// The switchable logger: one instance whichever threads ask first, and its switch.
#include "game/tools/LoggerW.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

// Checks that simultaneous first calls get the same logger, and that its switch decides whether
// text reaches the development log. The static calls and the instance share that switch, so the
// second test opens it again before it ends.
TEST(LoggerWTest, ThreadsAskingAtOnceShareOneLogger) {
  constexpr int kThreads = 8;
  // Each thread writes a slot of its own, sized beforehand, so no lock is needed; the slots are
  // read after the joins.
  std::vector<LoggerW*> seen(kThreads, nullptr);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();  // all ask together
      seen[static_cast<size_t>(i)] = &LoggerW::INSTANCE();
    });
  for (auto& t : threads) t.join();
  for (LoggerW* logger : seen) EXPECT_EQ(logger, &LoggerW::INSTANCE());
}

TEST(LoggerWTest, WritesToTheDevelopmentLogOnlyWhileOpen) {
  // The development setting outlives the test, so the old value is kept and put back at the end.
  const bool development = engine::Log::DevelopmentEnabled();
  engine::Log::SetDevelopment(true);
  engine::LogCapture log;
  LoggerW::Log("first");
  LoggerW::Close();
  LoggerW::Log("hidden");
  LoggerW::INSTANCE().DebugLog(42);
  LoggerW::Open();
  LoggerW::INSTANCE().DebugLog(7.5);
  EXPECT_TRUE(log.Contains("first"));
  EXPECT_FALSE(log.Contains("hidden"));
  EXPECT_FALSE(log.Contains("42"));
  EXPECT_TRUE(log.Contains("7.5"));
  engine::Log::SetDevelopment(development);
}

}  // namespace
}  // namespace game
