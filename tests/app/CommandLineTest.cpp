/*
 * Checks the two text parsers that drive a run: ParseCommandLine, which turns an argument list
 * into options, and ParseScript, which turns script text into a list of commands. Both hand back a
 * result holding either the parsed value or an error text, so the tests look at the success side
 * before reading the value. Accepted input is compared field by field, and refused script input by
 * its exact message. Neither parser's output is run here; no window, engine or script player is
 * started.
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
  // A fatal assertion, because the next line dereferences the options, which are empty after a
  // refused argument.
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
  // The command line refuses "--frames -1", so -1 can only mean that no frame count was given.
  EXPECT_EQ(r.options->frames, -1);
  EXPECT_FALSE(r.options->seed);
}

// Numbers must fill their whole argument and lie in range: "9x9x" fails on its trailing "x", and
// "0x0" is well formed but has no area. A refusal must leave the options empty and also give a
// reason.
TEST(CommandLine, RejectsBadInput) {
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
  ASSERT_EQ(p.commands.size(), 9u);
  using K = ScriptCommand::Kind;
  EXPECT_EQ(p.commands[0].kind, K::Press);
  EXPECT_FLOAT_EQ(p.commands[1].x, 600.5f);
  EXPECT_EQ(p.commands[3].kind, K::KeyBack);
  EXPECT_FLOAT_EQ(p.commands[4].seconds, 0.5f);
  EXPECT_EQ(p.commands[5].text, "DOG");
  EXPECT_EQ(p.commands[6].text, "Canvas/Play/Button");
  EXPECT_EQ(p.commands[8].kind, K::Quit);
  EXPECT_EQ(p.commands[8].line, 11);
}

// Double quotes hold blanks, '#' and quotes in a word; quoted and plain parts make one word.
TEST(Script, QuotedWords) {
  struct Case {
    const char* line;
    const char* text;
  };
  // Raw literals pass their backslashes to the parser unchanged. Outside quotes a '#' starts a
  // comment even in mid-word, so Canvas/Play#Button yields Canvas/Play, while "Canvas/#1" in
  // quotes keeps it.
  const Case cases[] = {
      {R"(tap "Canvas/ShopPanel/Offers/VORLU'S SPECIAL/BuyButton")",
       "Canvas/ShopPanel/Offers/VORLU'S SPECIAL/BuyButton"},
      {R"(tap Canvas/"A B"/C  # the rest is a comment)", "Canvas/A B/C"},
      {R"(tap "Canvas/#1")", "Canvas/#1"},
      {R"(tap "say \"hi\" \\ there")", R"(say "hi" \ there)"},
      {R"(tap Canvas/Play#Button)", "Canvas/Play"},
      {R"(screenshot "/tmp/two words.png")", "/tmp/two words.png"},
      {"\xEF\xBB\xBFswipe DOG\r", "DOG"},  // a UTF-8 file's byte-order mark, a Windows line end
  };
  for (const Case& c : cases) {
    auto p = ParseScript(std::string(c.line) + "\n");
    ASSERT_TRUE(p.ok()) << c.line << ": " << p.error;
    ASSERT_EQ(p.commands.size(), 1u) << c.line;
    EXPECT_EQ(p.commands[0].text, c.text) << c.line;
  }
}

TEST(Script, ReportsTheFirstBadLine) {
  struct Case {
    const char* text;
    const char* error;
  };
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
      {"tap Canvas/VORLU'S SPECIAL\n",
       "line 1: tap needs one argument (put one that holds blanks in double quotes)"},
      {"wait 1\ntap \"Canvas/Shop\n", "line 2: a quote is not closed"},
      {"tap \"Canvas/\\n\"\n", "line 1: inside quotes, a backslash comes before \" or \\ only"},
      {"tap \"Canvas\\", "line 1: inside quotes, a backslash comes before \" or \\ only"},
      // A file that is no script: its first line stays out of the message.
      {"root:$6$Qx1m$8kz0:19000:0:99999:7:::\n",
       "line 1: not a script command (one of press, move, release, key, wait, tap, swipe, screenshot, quit)"},
      {"\x1b[2Jwait 1\n",
       "line 1: not a script command (one of press, move, release, key, wait, tap, swipe, screenshot, quit)"},
      {"\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFwait 1\n",
       "line 2: not a script command (one of press, move, release, key, wait, tap, swipe, screenshot, quit)"},
  };
  for (const auto& c : cases) {
    auto p = ParseScript(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    // One bad line discards the commands before it too: "release" followed by "jump 3" leaves an
    // empty list, so half a script can't be played.
    EXPECT_TRUE(p.commands.empty());
  }
}

}  // namespace
}  // namespace app
