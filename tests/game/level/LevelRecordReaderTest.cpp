// The record reader for the bytes the level index names: it takes exactly one record of the level
// data's shape and refuses anything else, so that a start never plays what the search would not.
#include "game/level/LevelRecordReader.h"

#include <gtest/gtest.h>

#include "engine/storage/FileIO.h"

namespace game {
namespace {

const std::string kLevel =
    R"({"l": "5", "t": "0", "x": "FIRST", "r": "3", "c": "3", "w": "0,0,A,H", "o": ""})";

TEST(LevelRecordReaderTest, TakesOnlyOneRecordOfTheLevelShape) {
  struct Case {
    const char* what;
    std::string record;  // the bytes the span covers
    const char* x;       // the letters read, or null when refused
    const char* why;     // part of the reason when refused
  };
  const Case cases[] = {
      {"a whole record", kLevel, "FIRST", ""},
      {"missing fields read as empty", R"({"l": "5"})", "", ""},
      {"escapes are read", R"({"l": "\u0035", "x": "A\"B"})", "A\"B", ""},
      {"a key given twice", R"({"l": "5", "x": "A", "x": "B"})", nullptr, "twice"},
      {"a key the data do not have", R"({"l": "5", "x": "A", "y": "B"})", nullptr, "\"y\""},
      {"a number where a string belongs", R"({"l": 5, "x": "A"})", nullptr, "not a string"},
      {"an object where a string belongs", R"({"l": "5", "x": {}})", nullptr, "not a string"},
      {"a list, not an object", R"(["l", "5"])", nullptr, "not an object"},
      {"cut short", kLevel.substr(0, kLevel.size() - 1), nullptr, "not one JSON value"},
      {"running into the next record", kLevel + R"(, {"l": "6"})", nullptr, "not one JSON value"},
      {"started inside the record", kLevel.substr(1), nullptr, "not one JSON value"},
  };
  LevelRecordReader reader;  // one parser for every case, as a level holder keeps it
  for (const Case& c : cases) {
    // Alone, with no room after it (the reader copies it), and inside a text as a file read leaves
    // it (parsed where it lies): what follows, and the spare room filled with bytes that would
    // change the answer, must not be read as part of it.
    const std::string alone = c.record;
    std::string inText = R"({"Levels": [)" + c.record + R"(, {"l": "9"}]})";
    inText.append(engine::FileIO::kReadSlack, ']');
    inText.resize(inText.size() - engine::FileIO::kReadSlack);
    const size_t begin = std::string(R"({"Levels": [)").size();
    struct Way {
      const char* how;
      const std::string* text;
      size_t begin;
    };
    for (const Way& way : {Way{" (alone)", &alone, 0}, Way{" (in a text)", &inText, begin}}) {
      std::string why;
      auto r = reader.Read(*way.text, way.begin, way.begin + c.record.size(), why);
      ASSERT_EQ(r.has_value(), c.x != nullptr) << c.what << way.how << ": " << why;
      if (r) {
        EXPECT_EQ(r->l, "5") << c.what << way.how;
        EXPECT_EQ(r->x, c.x) << c.what << way.how;
      } else {
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << way.how << ": " << why;
      }
    }
  }
}

TEST(LevelRecordReaderTest, RefusesSpansOutsideTheText) {
  struct Case {
    size_t begin, end;
  };
  LevelRecordReader reader;
  for (const Case& c : {Case{0, kLevel.size() + 1}, Case{4, 4}, Case{9, 3}}) {
    std::string why;
    EXPECT_FALSE(reader.Read(kLevel, c.begin, c.end, why)) << c.begin << "-" << c.end;
    EXPECT_NE(why.find("not within"), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace game
