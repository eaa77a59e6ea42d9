// The log: development filter, sinks, capture, file output and use from several threads.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Sends lines through the static Log calls and checks what arrives at a sink, in a LogCapture and
// in a file. The development switch, the file and the stderr output are static state that the
// tests share, so a test that changes one of them sets it back before it ends. A LogCapture
// collects lines from where it is declared, so it comes before the lines it is to hold. The last
// test does the same from several threads at once and joins them before it reads.
TEST(LogTest, DebugLinesNeedTheDevelopmentSwitch) {
  LogCapture log;
  Log::SetDevelopment(false);
  Log::Debug("hidden line");
  Log::Debugf("hidden {}", 2);
  Log::Info("shown line");
  Log::SetDevelopment(true);
  Log::Debug("调试信息");
  Log::SetDevelopment(false);
  // Comparing the whole list shows both that the hidden lines are absent and that the UTF-8 text
  // arrives unchanged.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"shown line", "调试信息"}));
}

TEST(LogTest, SinksSeeLevelsAndStopAfterRemoval) {
  std::vector<LogLevel> levels;
  // The sink writes to a local vector through a reference, so it must be removed before this test
  // returns.
  int id = Log::AddSink([&](LogLevel level, const std::string&) { levels.push_back(level); });
  Log::Warningf("w {}", 1);
  Log::Errorf("e {}", 2);
  Log::RemoveSink(id);
  Log::Error("after removal");
  EXPECT_EQ(levels, (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Error}));
}

TEST(LogTest, FileGetsEveryLine) {
  std::string path = ::testing::TempDir() + "log_test_game.log";
  // A file left by an earlier run could already hold the searched texts.
  std::remove(path.c_str());
  ASSERT_TRUE(Log::SetFile(path));
  Log::Info("to the file");
  Log::Error("bad thing");
  // Ends the file output, so the next line must stay out of the file that is read below.
  ASSERT_TRUE(Log::SetFile(""));
  Log::Info("not in the file");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("to the file"), std::string::npos);
  // The file puts the level before the text, which the captured lines do not have.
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

// A concealed text never reaches a line whole, whatever its case and however often it is quoted;
// the file gets the same masked line as the sinks.
TEST(LogTest, ConcealedTextsAreMaskedInEveryCaseAndOutput) {
  const std::string path = ::testing::TempDir() + "/conceal.log";
  std::remove(path.c_str());
  // A long text keeps its first and last four characters around four stars, while the
  // four-character one below is masked whole.
  Log::Conceal("3f2a77c1-5b0e-4c9d-8e21-9a4b6c0d9c1d");
  Log::Conceal("zq7x");
  Log::Conceal("");
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"id 3f2a77c1-5b0e-4c9d-8e21-9a4b6c0d9c1d sent", "id 3f2a****9c1d sent"},
      {"ID=3F2A77C1-5B0E-4C9D-8E21-9A4B6C0D9C1D", "ID=3F2A****9C1D"},
      {"twice 3f2a77c1-5b0e-4c9d-8e21-9a4b6c0d9c1d,3F2a77C1-5b0E-4c9d-8e21-9a4b6c0d9c1D.",
       "twice 3f2a****9c1d,3F2a****9c1D."},
      {"a zQ7X word", "a **** word"},
      {"3f2a77c1-5b0e and 9c1d apart stay", "3f2a77c1-5b0e and 9c1d apart stay"},
  };
  ASSERT_TRUE(Log::SetFile(path));
  LogCapture log;
  for (const Case& c : cases) {
    Log::Error(c.text);
    // The visible ends keep the case of the logged line, not that of the concealed text: 3F2A
    // stays 3F2A.
    EXPECT_EQ(log.Lines().back(), c.shown) << c.text;
    EXPECT_EQ(Log::Concealed(c.text), c.shown);
  }
  ASSERT_TRUE(Log::SetFile(""));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("4c9d-8e21"), std::string::npos);
  EXPECT_NE(text.str().find("Error: ID=3F2A****9C1D\n"), std::string::npos);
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
    // Flips the filter while lines are written. Info lines do not depend on it, so 4 threads times
    // 200 lines must still give 800.
    for (int i = 0; i < 100; ++i) Log::SetDevelopment(i % 2 == 0);
  });
  for (auto& th : threads) th.join();
  toggler.join();
  Log::SetDevelopment(false);
  Log::SetStderr(true);
  auto lines = log.Lines();
  EXPECT_EQ(lines.size(), 800u);
  // A search from the end limited to position 0 matches only at the start of the line, so a line
  // with another one mixed into its front fails.
  for (auto& line : lines) ASSERT_EQ(line.rfind("thread ", 0), 0u);
}

}  // namespace
