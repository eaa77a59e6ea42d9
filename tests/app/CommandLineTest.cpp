/*
 * Checks the two parsers that turn text into instructions for the app: the command line into
 * Options, and a script into a list of commands. Both report failure through an error text in
 * their result and hand out no partial result with it. The tests work on plain strings and need
 * neither a scene nor the engine.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace app {
namespace {

TEST(CommandLine, ParsesEveryOption) {
  auto r =
      ParseCommandLine({"--data-dir", "/tmp/d", "--headless", "--frames", "30", "--seed", "7", "--script",
                        "s.txt", "--screenshot", "o.png", "--development", "--window", "720x1280"});
  // Fatal, because the options are dereferenced on the next line and are empty after a failed
  // parse.
  ASSERT_TRUE(r.options) << r.error;
  const Options& o = *r.options;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.screenshot, "o.png");
  EXPECT_TRUE(o.development);
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
}

TEST(CommandLine, DefaultsWithoutOptions) {
  auto r = ParseCommandLine({});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->windowWidth, 540);
  EXPECT_EQ(r.options->windowHeight, 960);
  // -1 stands for no frame count given. It can't be typed, since a negative count is rejected as
  // bad input.
  EXPECT_EQ(r.options->frames, -1);
  EXPECT_FALSE(r.options->seed);
}

TEST(CommandLine, RejectsBadInput) {
  // Covers missing, empty and non-numeric values, a zero window size, text left over after a valid
  // size, and unknown or stray arguments.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "ten"},
      {"--seed", "x"},
      {"--window", "540"},
      {"--window", "0x0"},
      {"--window", "9x9x"},
      {"--data-dir"},
      {"--bogus"},
      {"--script", ""},
      {"extra"},
      // A value that is itself an option is a forgotten value, not a directory or file name.
      {"--data-dir", "--headless"},
      {"--script", "--frames", "3"},
      {"--screenshot", "-h"},
  };
  for (const auto& args : bad) {
    auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(Script, ParsesCommands) {
  auto p = ParseScript(
      "# a comment\n"
      "press 540 400\nmove 600.5 420\nrelease\n\n"
      "key back\nwait 0.5  # half a second\nswipe DOG\ntap Canvas/Play/Button\nscreenshot out.png\nquit\n");
  ASSERT_TRUE(p.ok()) << p.error;
  // Eleven lines give nine commands: the comment line and the blank line produce none.
  ASSERT_EQ(p.commands.size(), 9u);
  using K = ScriptCommand::Kind;
  EXPECT_EQ(p.commands[0].kind, K::Press);
  EXPECT_FLOAT_EQ(p.commands[1].x, 600.5f);
  EXPECT_EQ(p.commands[3].kind, K::KeyBack);
  // The remark after the number on the same line is dropped before the value is read.
  EXPECT_FLOAT_EQ(p.commands[4].seconds, 0.5f);
  EXPECT_EQ(p.commands[5].text, "DOG");
  EXPECT_EQ(p.commands[6].text, "Canvas/Play/Button");
  EXPECT_EQ(p.commands[8].kind, K::Quit);
  EXPECT_EQ(p.commands[8].line, 11);
}

TEST(Script, ReportsTheFirstBadLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The words nan and inf can be read as numbers, so the range has to reject them too. NaN
  // compares false with both limits, so a test for being below or above them would let it through.
  const Case cases[] = {
      {"press 1\n", "line 1: press needs two numbers from -100000 to 100000: X Y"},
      {"press nan nan\n", "line 1: press needs two numbers from -100000 to 100000: X Y"},
      {"move 1e38 0\n", "line 1: move needs two numbers from -100000 to 100000: X Y"},
      {"press 0 -inf\n", "line 1: press needs two numbers from -100000 to 100000: X Y"},
      {"wait inf\n", "line 1: wait needs a number of seconds from 0 to 10000000"},
      {"wait nan\n", "line 1: wait needs a number of seconds from 0 to 10000000"},
      {"wait 1e30\n", "line 1: wait needs a number of seconds from 0 to 10000000"},
      {"release\njump 3\n", "line 2: unknown command 'jump'"},
      {"key home\n", "line 1: only 'key back' is known"},
      {"wait -1\n", "line 1: wait needs a number of seconds from 0 to 10000000"},
      {"swipe\n", "line 1: swipe needs one argument"},
  };
  for (const auto& c : cases) {
    auto p = ParseScript(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    // One bad line discards the whole script: the valid release before jump isn't returned either.
    EXPECT_TRUE(p.commands.empty());
  }
}

}  // namespace
}  // namespace app
