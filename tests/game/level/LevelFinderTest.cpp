// The fast reader for a resource the level index names: it answers only for texts whose every
// record it has checked, and then gives the first level with the id.
#include "game/level/LevelFinder.h"

#include <gtest/gtest.h>

#include "engine/storage/FileIO.h"

namespace game {
namespace {

std::string Doc(const std::string& levels, const std::string& extraSetMember = "") {
  return R"({"Sections": [{"S": "1", "Sets": [{"T": "0", "S": "1", )" + extraSetMember + R"("Levels": [)" +
         levels + "]}]}]}";
}
std::string Level(const std::string& id, const std::string& x) {
  return R"({"l": ")" + id + R"(", "t": "0", "x": ")" + x +
         R"(", "r": "3", "c": "3", "w": "0,0,A,H", "o": ""})";
}

TEST(LevelFinderTest, VouchesOnlyForTextsOfTheLevelShape) {
  struct Case {
    const char* what;
    std::string text;
    bool vouched;
    bool found;     // a level 5
    const char* x;  // its letters
  };
  const std::string two = Level("5", "FIRST") + "," + Level("5", "SECOND");
  const Case cases[] = {
      {"the first of two with the id", Doc(two), true, true, "FIRST"},
      {"no level with the id", Doc(Level("4", "OTHER")), true, false, ""},
      {"a missing field reads as empty", Doc(R"({"l": "5"})"), true, true, ""},
      {"escapes are read", Doc(R"({"l": "\u0035", "x": "A\"B"})"), true, true, "A\"B"},
      {"no lists at all", "{}", true, false, ""},
      {"not JSON", Doc(two).substr(0, 40), false, false, ""},
      {"text after the document", Doc(two) + " x", false, false, ""},
      {"a key given twice", Doc(R"({"l": "5", "x": "A", "x": "B"})"), false, false, ""},
      {"a key the data do not have", Doc(R"({"l": "5", "x": "A", "y": "B"})"), false, false, ""},
      {"a number where a string belongs", Doc(R"({"l": 5, "x": "A"})"), false, false, ""},
      {"a fault after the level", Doc(Level("5", "A") + "," + R"({"l": "6", "t": 0})"), false, false, ""},
      {"a set member of another shape", Doc(Level("5", "A"), R"("T2": 1, )"), false, false, ""},
      {"a list that is not a list", R"({"Sections": {}})", false, false, ""},
  };
  LevelFinder finder;  // one parser for every case, as a level holder keeps it
  for (const Case& c : cases) {
    // As given (the parser copies it), and as a file read leaves it: spare room after the text,
    // here filled with bytes that would change the answer if they were read as part of it.
    std::string read = c.text;
    read.append(engine::FileIO::kReadSlack, ']');
    read.resize(c.text.size());
    const std::string* const texts[] = {&c.text, &read};
    for (const std::string* text : texts) {
      const char* how = text == &read ? " (in place)" : " (copied)";
      LevelFinder::Result r = finder.Find(*text, "5");
      EXPECT_EQ(r.vouched, c.vouched) << c.what << how;
      EXPECT_EQ(r.record.has_value(), c.found) << c.what << how;
      if (r.record) {
        EXPECT_EQ(r.record->x, c.x) << c.what << how;
      }
    }
  }
}

}  // namespace
}  // namespace game
