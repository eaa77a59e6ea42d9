// The program run in-process: option errors, script errors, the data directory, and headless runs
// that write a screenshot and the log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/Program.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/PrefsStore.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Gives an empty string for a file that is not there, so a caller can poll a log before the run
// has made it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Calls the program as a function, with string streams for its output, and gives each test a
// directory of its own that goes when the test ends.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    // No display or sound device is needed; should anything ask SDL for one, it gets a stand-in.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps test programs running side by side apart, and the serial number keeps
    // the tests of one process apart: the second test of process 4711 gets
    // wordwheel_program_4711_2.
    static int serial = 0;
    dir = fs::temp_directory_path() /
          ("wordwheel_program_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    fs::create_directories(dir);
  }
  ~ProgramTest() override { fs::remove_all(dir); }

  int Run(std::vector<std::string> args) {
    // Clears the text of the run before, so the checks after a run see only what that run printed.
    out.str("");
    err.str("");
    return RunProgram(args, out, err);
  }
  // A headless run with its own data directory.
  int RunHeadless(std::vector<std::string> args) {
    // Put in front of the test's own options. The data directory is not made here: the program
    // makes it.
    args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string()});
    return Run(args);
  }
  fs::path WriteScript(const std::string& text) {
    fs::path file = dir / "script.txt";
    // The stream is a temporary, closed and flushed at the end of this statement, so the script is
    // complete before a run reads it. Each call writes over the same file, so a path returned
    // earlier then leads to the new text.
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
  // Each value is wrong in its own way: an unknown name, a word for a number, half a size, and an
  // option standing where a directory belongs, which must not be taken as the directory's name.
  const Case cases[] = {
      {{"--bogus"}, "wordwheel: unknown option '--bogus'"},
      {{"--headless", "--frames", "ten"}, "wordwheel: --frames needs a whole number of 0 or more"},
      {{"--window", "540"}, "wordwheel: --window needs WIDTHxHEIGHT, for example 540x960"},
      {{"--data-dir", "--headless"}, "wordwheel: --data-dir needs a directory"},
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
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // output begins with the usage text.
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

  const fs::path bigNumber = WriteScript("wait 0.5\npress 1e38 0\n");
  EXPECT_EQ(RunHeadless({"--script", bigNumber.string()}), 2);
  EXPECT_EQ(err.str(), "wordwheel: script " + bigNumber.string() +
                           ", line 2: press needs two numbers from -100000 to 100000: X Y\n");

  // Huge files are refused from their size, not read to the end first; what is not a regular file
  // is not read at all (/dev/zero has no end, a FIFO nobody writes would hold the start for ever).
  const fs::path fifo = dir / "fifo.script";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Unreadable {
    std::string file;
    const char* reason;
  };
  const Unreadable unreadable[] = {
      {WriteScript(std::string(5 << 20, '\n')).string(), "it is larger than 4 MB"},
      {"/dev/zero", "it is a device, not a regular file"},
      {fifo.string(), "it is a FIFO, not a regular file"},
  };
  for (const Unreadable& c : unreadable) {
    EXPECT_EQ(RunHeadless({"--script", c.file}), 2) << c.file;
    EXPECT_EQ(err.str(), "wordwheel: cannot read the script " + c.file + ": " + c.reason + "\n");
  }

  // A file that is no script at all: its content is not echoed.
  const fs::path secret = WriteScript("root:$y$j9T$Qx1mSecretHash:19000:0:99999:7:::\n");
  EXPECT_EQ(RunHeadless({"--script", secret.string()}), 2);
  EXPECT_EQ(err.str().find("Secret"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("line 1: not a script command"), std::string::npos) << err.str();
}

TEST_F(ProgramTest, AScriptSavedWithAByteOrderMarkRuns) {
  EXPECT_EQ(RunHeadless({"--script", WriteScript("\xEF\xBB\xBFwait 0.05\n").string()}), 0) << err.str();
}

// A screenshot is written only to a regular file: a symbolic link in its place is refused, not
// followed to overwrite whatever it points at.
TEST_F(ProgramTest, AScreenshotDoesNotWriteThroughASymbolicLink) {
  const fs::path target = dir / "precious.txt";
  const fs::path link = dir / "shot.png";
  std::ofstream(target) << "keep me";
  fs::create_symlink(target, link);
  const std::vector<std::vector<std::string>> runs = {
      {"--script", WriteScript("wait 0.05\nscreenshot " + link.string() + "\n").string()},
      {"--frames", "2", "--screenshot", link.string()},
  };
  for (const auto& args : runs) {
    EXPECT_EQ(RunHeadless(args), 1) << args[0];
    EXPECT_EQ(ReadFile(target), "keep me") << args[0];
    EXPECT_TRUE(fs::is_symlink(link)) << args[0];
  }
  EXPECT_NE(ReadFile(dir / "data" / "game.log").find("a symbolic link is in its place"), std::string::npos);
}

// Where the preferences cannot be kept at all, the run stops at once with one line instead of
// playing on and losing the progress when it ends.
// A FIFO in place of a file the game reads or appends would hold the start for ever, and a huge
// settings file would be read whole: each is refused at once with a line naming it.
TEST_F(ProgramTest, DataFilesThatAreNotPlainFilesDoNotHoldTheStart) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  const char* names[] = {"mediation.json",     "ads-keys.json",    "publisher.json",  "analytics.json",
                         "remote-config.json", "advertising.json", "analytics.jsonl", "tracking.jsonl",
                         "publisher.jsonl",    "game.log"};
  for (const char* name : names) ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0) << name;
  {
    engine::LogCapture log;
    // Into level 1, whose start is tracked.
    EXPECT_EQ(RunHeadless(
                  {"--script", WriteScript("wait 0.5\ntap Canvas/StartPanel/PlayButton\nwait 1\n").string()}),
              0);
    for (const char* name : names) {
      int lines = 0;
      for (const std::string& line : log.Lines())
        if (line.find(name) != std::string::npos &&
            line.find("it is a FIFO, not a regular file") != std::string::npos)
          ++lines;
      EXPECT_GE(lines, 1) << name;
    }
  }

  fs::remove(data / "mediation.json");
  std::ofstream(data / "mediation.json") << "{}";
  fs::resize_file(data / "mediation.json", std::uintmax_t(8) << 30);  // sparse: costs no disk
  engine::LogCapture log;
  EXPECT_EQ(RunHeadless({"--frames", "10"}), 0);
  EXPECT_TRUE(log.Contains("mediation.json: it is larger than 1 MB")) << "refused from its size, not read";
}

// Where the preferences cannot be kept at all, the run stops at once with one line instead of
// playing on and losing the progress when it ends.
TEST_F(ProgramTest, ADataDirectoryThatCannotKeepThePreferencesExitsOne) {
  struct Case {
    const char* name;
    std::function<fs::path()> make;  // the data directory
    bool diskFull = false;
  };
  const Case cases[] = {
      {"a path too long for the database",
       [&] {
         // Each name stays under the usual limit of 255 bytes, so the directories can be made, but
         // together they pass 600 bytes, more than the 512 SQLite's Unix file layer takes by
         // default.
         fs::path deep = dir / std::string(200, 'a') / std::string(200, 'b') / std::string(200, 'c');
         fs::create_directories(deep);
         return deep;
       }},
      {"the preferences file is a directory",
       [&] {
         fs::create_directories(dir / "taken" / "prefs.sqlite3");
         return dir / "taken";
       }},
      {"a full disk", [&] { return dir / "full"; }, true},
  };
  ::signal(SIGXFSZ, SIG_IGN);  // a full disk is an error from write, not a signal
  for (const Case& c : cases) {
    const fs::path data = c.make();
    engine::LogCapture log;
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    if (c.diskFull) {
      rlimit none = saved;
      // With a file size limit of 0, a write that would make a file grow fails. Only the soft
      // limit is lowered, so the process may raise it again. It is put back straight after the
      // run, before the checks write anything.
      none.rlim_cur = 0;
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    const int status = Run({"--headless", "--frames", "1", "--data-dir", data.string()});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(status, 1) << c.name;
    int lines = 0;
    for (const std::string& line : log.Lines())
      if (line.find("The preferences cannot be kept in " + data.string()) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << c.name << ": " << ::testing::PrintToString(log.Lines());
    // No session may begin: the run has to stop before play starts, not after.
    EXPECT_FALSE(log.Contains("session_start")) << c.name;
  }
}

// A home folder or data directory that is a link to another disk: the game plays and keeps its
// preferences where the link leads.
TEST_F(ProgramTest, ADataDirectoryReachedThroughALinkKeepsThePreferences) {
  fs::create_directories(dir / "disk" / "home");
  fs::create_directories(dir / "disk" / "data");
  fs::create_directory_symlink(dir / "disk" / "home", dir / "home");
  fs::create_directory_symlink(dir / "disk" / "data", dir / "data");
  const struct {
    const char* name;
    fs::path given, real;
  } cases[] = {
      {"the directory is a link", dir / "data", dir / "disk" / "data"},
      {"a folder above it is a link", dir / "home" / "wordwheel", dir / "disk" / "home" / "wordwheel"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", c.given.string()}), 0)
        << c.name << ": " << ::testing::PrintToString(log.Lines());
    EXPECT_GT(fs::file_size(c.real / "prefs.sqlite3"), 0u) << c.name;
  }
}

TEST_F(ProgramTest, OneGameRunsPerDataDirectory) {
  fs::create_directories(dir / "data");
  {
    engine::DataDirLock other((dir / "data").string());
    ASSERT_TRUE(other.held()) << other.error();
    engine::LogCapture log;
    EXPECT_EQ(RunHeadless({"--frames", "1"}), 1);
    EXPECT_TRUE(log.Contains("is already using the data directory " + (dir / "data").string()))
        << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite3")) << "the second game touches nothing";
  }
  {
    // The lock file still names the last game; the lock is held by someone else: name the holder.
    const std::string lockFile = (dir / "data" / engine::DataDirLock::kFileName).string();
    std::ofstream(lockFile, std::ios::trunc) << "4242\n";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    engine::LogCapture log;
    EXPECT_EQ(RunHeadless({"--frames", "1"}), 1);
    ::close(fd);
    EXPECT_TRUE(log.Contains("(process " + std::to_string(::getpid()) + ") is already using"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(log.Contains("4242"));
  }
  EXPECT_EQ(RunHeadless({"--frames", "1"}), 0) << "the lock goes with the game that held it";
}

// Progress that never reached the file is not a run that went well: one line, and status 1.
TEST_F(ProgramTest, ARunThatLosesChangesSaysSoAndFails) {
  ASSERT_EQ(RunHeadless({"--frames", "1"}), 0);
  const std::string db = (dir / "data" / "prefs.sqlite3").string();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  engine::LogCapture log;
  const int status = RunHeadless({"--frames", "300"});  // keeps the time played, at least
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(status, 1);
  int lost = 0;
  for (const std::string& line : log.Lines())
    if (line.find("could not be saved to " + db + " (database is locked) and") != std::string::npos) ++lost;
  EXPECT_EQ(lost, 1) << ::testing::PrintToString(log.Lines());
}

// SQLite reads names starting with "file:" as URIs; a directory of that name is just a directory.
TEST_F(ProgramTest, ARelativeDataDirectoryNamedLikeAUriIsAPlainPath) {
  const fs::path before = fs::current_path();
  // The name is relative, so the run has to start from the test's directory. The working directory
  // belongs to the whole process and is put back before the checks.
  fs::current_path(dir);
  const int status = Run({"--headless", "--frames", "1", "--data-dir", "file:x"});
  fs::current_path(before);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(dir / "file:x" / "prefs.sqlite3"));
  // Read as a URI, "file:x" would mean the path "x", so nothing of that name may appear.
  EXPECT_FALSE(fs::exists(dir / "x"));
}

// In a child of its own: SDL's tries at every video driver load (and leave behind) libraries.
TEST_F(ProgramTest, WithoutADisplayAWindowedRunFailsInsteadOfDrawingUnseen) {
  // The changes to the environment stay in the child. Its failed checks would not reach the
  // parent, so it folds both conditions into its exit code. It leaves by _exit, which skips the
  // fixture's destructor and so does not delete the directory the parent still uses.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    engine::LogCapture log;
    const int status = Run({"--frames", "1", "--data-dir", (dir / "data").string()});
    ::_exit(status == 1 && log.Contains("there is no display") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the run should exit 1 saying there is no display";
}

// A stop signal ends the run the way closing the window does: the quit steps run and the
// analytics session is closed.
TEST_F(ProgramTest, StopSignalsEndTheRunLikeClosingTheWindow) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const fs::path data = dir / ("data" + std::to_string(signal));
    const fs::path events = data / "analytics.jsonl";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostringstream quiet;
      ::_exit(RunProgram({"--headless", "--data-dir", data.string()}, quiet, quiet));  // runs until stopped
    }
    // The session starts once the game scene is loaded, after the handlers are in place: that
    // line, however long a busy machine takes to write it (or the run's end, which fails below).
    int status = 0;
    pid_t ended = 0;
    while (ReadFile(events).find("session_start") == std::string::npos &&
           (ended = ::waitpid(child, &status, WNOHANG)) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ended, 0) << "the run ended before its session started";
    ::kill(child, signal);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " killed the run";
    EXPECT_EQ(WEXITSTATUS(status), 0) << signal;
    EXPECT_NE(ReadFile(events).find("session_end"), std::string::npos) << signal;
  }
}

// The play time counts across runs: leaving the game (here a script's quit; the window's close,
// the exit page and a stop signal end the run the same way) stores it.
TEST_F(ProgramTest, PlayTimeIsKeptAcrossRuns) {
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "mediation.json") << R"({"fill": 0})";
  auto gameTime = [&] {
    engine::PrefsStore prefs;
    EXPECT_TRUE(prefs.Open((dir / "data" / "prefs.sqlite3").string()));
    return prefs.GetFloat("GameTime", 0);
  };
  ASSERT_EQ(RunHeadless({"--script", WriteScript("wait 6\nquit\n").string()}), 0) << err.str();
  const float first = gameTime();
  EXPECT_GE(first, 6);
  ASSERT_EQ(RunHeadless({"--script", WriteScript("wait 3\nquit\n").string()}), 0) << err.str();
  EXPECT_GE(gameTime(), first + 3);
}

TEST_F(ProgramTest, ADataDirectoryThatCannotBeMadeExitsOne) {
  // A plain file where the parent directory should be makes creation fail for every user, which a
  // missing permission would not do for root.
  std::ofstream(dir / "file") << "in the way";
  EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", (dir / "file" / "data").string()}), 1);
}

TEST_F(ProgramTest, HeadlessRunWritesTheScreenshotTheLogAndThePreferences) {
  const fs::path shot = dir / "last.png";
  EXPECT_EQ(RunHeadless({"--frames", "3", "--seed", "7", "--screenshot", shot.string()}), 0);
  ASSERT_TRUE(fs::exists(shot));
  // A PNG file starts with one non-text byte followed by the letters "PNG", so the comparison
  // starts at position 1.
  EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
  EXPECT_TRUE(fs::exists(dir / "data" / "game.log"));
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
}

TEST_F(ProgramTest, DevelopmentLinesReachTheLogOnlyWithDevelopment) {
  // The run without the option comes first: both runs use the same game.log, and a line left by
  // the development run would spoil this check.
  EXPECT_EQ(RunHeadless({"--frames", "1", "--seed", "42"}), 0);
  EXPECT_EQ(ReadFile(dir / "data" / "game.log").find("random seed 42"), std::string::npos);
  EXPECT_EQ(RunHeadless({"--frames", "1", "--seed", "42", "--development"}), 0);
  EXPECT_NE(ReadFile(dir / "data" / "game.log").find("random seed 42"), std::string::npos);
}

TEST_F(ProgramTest, ScriptRunsEndAfterTheirLastCommand) {
  const fs::path shot = dir / "shot.png";
  // No --frames is given, so the run returns only because the script has ended.
  EXPECT_EQ(RunHeadless({"--script", WriteScript("wait 0.1\nscreenshot " + shot.string() + "\n").string()}),
            0);
  EXPECT_TRUE(fs::exists(shot));

  // This script parses, so the failure comes during play and gives 1, where a script that cannot
  // be parsed gives 2 before the game starts.
  EXPECT_EQ(RunHeadless({"--script", WriteScript("wait 0.05\ntap NoSuchRoot/Button\n").string()}), 1)
      << "a script step that cannot be played fails the run";
  EXPECT_NE(
      ReadFile(dir / "data" / "game.log").find("script.txt, line 2: tap: no object at 'NoSuchRoot/Button'"),
      std::string::npos);
}

}  // namespace
}  // namespace app
