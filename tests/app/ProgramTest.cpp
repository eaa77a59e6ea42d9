// The program run in-process: option errors, script errors, the data directory, and headless runs
// that write a screenshot and the log.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Program.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    // No display or sound device is needed; should anything ask SDL for one, it gets a stand-in.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    static int serial = 0;
    dir = fs::temp_directory_path() /
          ("wordwheel_program_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    fs::create_directories(dir);
  }
  ~ProgramTest() override { fs::remove_all(dir); }

  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunProgram(args, out, err);
  }
  // A headless run with its own data directory.
  int RunHeadless(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string()});
    return Run(args);
  }
  fs::path WriteScript(const std::string& text) {
    fs::path file = dir / "script.txt";
    std::ofstream(file) << text;
    return file;
  }

  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(ProgramTest, BadOptionsPrintOneErrorAndUsageAndExitTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* firstLine;
  };
  const Case cases[] = {
      {{"--bogus"}, "wordwheel: unknown option '--bogus'"},
      {{"--headless", "--frames", "ten"}, "wordwheel: --frames needs a whole number of 0 or more"},
      {{"--window", "540"}, "wordwheel: --window needs WIDTHxHEIGHT, for example 540x960"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.firstLine;
    const std::string text = err.str();
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
    EXPECT_NE(text.find("usage: wordwheel"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
  }
  EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is made before the options are good";
}

TEST_F(ProgramTest, HelpPrintsUsageAndExitsZero) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(out.str().rfind("usage: wordwheel", 0), 0u);
  EXPECT_TRUE(err.str().empty());
}

TEST_F(ProgramTest, ScriptsThatCannotBeReadOrParsedExitTwo) {
  const fs::path missing = dir / "missing.txt";
  EXPECT_EQ(RunHeadless({"--script", missing.string()}), 2);
  EXPECT_EQ(err.str(),
            "wordwheel: cannot read the script " + missing.string() + ": No such file or directory\n");

  EXPECT_EQ(RunHeadless({"--script", dir.string()}), 2);
  EXPECT_NE(err.str().find("it is a directory"), std::string::npos) << err.str();

  const fs::path bad = WriteScript("wait 1\njump 3\n");
  EXPECT_EQ(RunHeadless({"--script", bad.string()}), 2);
  EXPECT_EQ(err.str(), "wordwheel: script " + bad.string() + ", line 2: unknown command 'jump'\n");
}

TEST_F(ProgramTest, ADataDirectoryThatCannotBeMadeExitsOne) {
  std::ofstream(dir / "file") << "in the way";
  EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", (dir / "file" / "data").string()}), 1);
}

TEST_F(ProgramTest, HeadlessRunWritesTheScreenshotTheLogAndThePreferences) {
  const fs::path shot = dir / "last.png";
  EXPECT_EQ(RunHeadless({"--frames", "3", "--seed", "7", "--screenshot", shot.string()}), 0);
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
  EXPECT_TRUE(fs::exists(dir / "data" / "game.log"));
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
}

TEST_F(ProgramTest, DevelopmentLinesReachTheLogOnlyWithDevelopment) {
  EXPECT_EQ(RunHeadless({"--frames", "1", "--seed", "42"}), 0);
  EXPECT_EQ(ReadFile(dir / "data" / "game.log").find("random seed 42"), std::string::npos);
  EXPECT_EQ(RunHeadless({"--frames", "1", "--seed", "42", "--development"}), 0);
  EXPECT_NE(ReadFile(dir / "data" / "game.log").find("random seed 42"), std::string::npos);
}

TEST_F(ProgramTest, ScriptRunsEndAfterTheirLastCommand) {
  const fs::path shot = dir / "shot.png";
  EXPECT_EQ(RunHeadless({"--script", WriteScript("wait 0.1\nscreenshot " + shot.string() + "\n").string()}),
            0);
  EXPECT_TRUE(fs::exists(shot));

  EXPECT_EQ(RunHeadless({"--script", WriteScript("wait 0.05\ntap NoSuchRoot/Button\n").string()}), 1)
      << "a script step that cannot be played fails the run";
  EXPECT_NE(
      ReadFile(dir / "data" / "game.log").find("script.txt, line 2: tap: no object at 'NoSuchRoot/Button'"),
      std::string::npos);
}

}  // namespace
}  // namespace app
