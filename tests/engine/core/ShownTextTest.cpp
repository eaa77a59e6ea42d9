#include "engine/core/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ShownText, PrintableTextAsItIsEverythingElseEscaped) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"Canvas/StartPanel/PlayButton", "Canvas/StartPanel/PlayButton"},
      {"VORLU'S SPECIAL \"x\"", "VORLU'S SPECIAL \"x\""},
      {"新的关卡 é", "新的关卡 é"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},  // terminal escapes do nothing
      {"a\tb\r\nc\x7f", "a\\x09b\\x0d\\x0ac\\x7f"},
      {"back\\slash", "back\\\\slash"},  // so that an escape shown is never the file's own text
      {"\xff\xfe"
       "ok",
       "\\xff\\xfeok"},                     // not UTF-8
      {"\xc3", "\\xc3"},                    // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xc2\x9b"
       "31m",
       "\\u009b31m"},  // a C1 control sequence introducer
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.text;
}

TEST(ShownText, LongTextIsCutWithItsSize) {
  EXPECT_EQ(ShownText(std::string(1 << 20, 'a'), 8), "aaaaaaaa… (1048576 bytes)");
  EXPECT_EQ(ShownText("12345678", 8), "12345678") << "exactly the limit is not cut";
  EXPECT_EQ(ShownText("新新新新", 2), "新新… (12 bytes)") << "cut between characters, not bytes";
  EXPECT_EQ(ShownText(std::string(1000, '\x1b'), 3), "\\x1b\\x1b\\x1b… (1000 bytes)");
}

}  // namespace
}  // namespace engine
