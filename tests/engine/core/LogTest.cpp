// The log: development filter, sinks, capture, file output and use from several threads.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(LogTest, DebugLinesNeedTheDevelopmentSwitch) {
  LogCapture log;
  Log::SetDevelopment(false);
  Log::Debug("hidden line");
  Log::Debugf("hidden {}", 2);
  Log::Info("shown line");
  Log::SetDevelopment(true);
  Log::Debug("调试信息");
  Log::SetDevelopment(false);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"shown line", "调试信息"}));
}

TEST(LogTest, SinksSeeLevelsAndStopAfterRemoval) {
  std::vector<LogLevel> levels;
  int id = Log::AddSink([&](LogLevel level, const std::string&) { levels.push_back(level); });
  Log::Warningf("w {}", 1);
  Log::Errorf("e {}", 2);
  Log::RemoveSink(id);
  Log::Error("after removal");
  EXPECT_EQ(levels, (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Error}));
}

TEST(LogTest, FileGetsEveryLine) {
  std::string path = ::testing::TempDir() + "log_test_game.log";
  std::remove(path.c_str());
  ASSERT_TRUE(Log::SetFile(path));
  Log::Info("to the file");
  Log::Error("bad thing");
  ASSERT_TRUE(Log::SetFile(""));
  Log::Info("not in the file");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("to the file"), std::string::npos);
  EXPECT_NE(text.str().find("Error: bad thing"), std::string::npos);
  EXPECT_EQ(text.str().find("not in the file"), std::string::npos);
  EXPECT_FALSE(Log::SetFile("/nonexistent-dir/x/game.log"));
}

TEST(LogTest, CaptureClearAndContains) {
  LogCapture log;
  Log::Info("alpha beta");
  EXPECT_TRUE(log.Contains("beta"));
  log.Clear();
  EXPECT_FALSE(log.Contains("beta"));
}

TEST(LogThreadTest, LinesFromSeveralThreadsAllArriveWhole) {
  Log::SetStderr(false);
  LogCapture log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Log::Infof("thread {} line {}", t, i);
    });
  std::thread toggler([] {
    for (int i = 0; i < 100; ++i) Log::SetDevelopment(i % 2 == 0);
  });
  for (auto& th : threads) th.join();
  toggler.join();
  Log::SetDevelopment(false);
  Log::SetStderr(true);
  auto lines = log.Lines();
  EXPECT_EQ(lines.size(), 800u);
  for (auto& line : lines) ASSERT_EQ(line.rfind("thread ", 0), 0u);
}

}  // namespace
