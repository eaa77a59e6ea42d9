// The section scanner: which texts it follows, the Level records it finds, and that it gives the
// packaged level data's answers exactly as the full parse does.
#include "game/level/LevelScanner.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/storage/Resources.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Gives the ids of the scanned entries in order. A refused text comes back as nullopt, which keeps
// it apart from a followed text without levels, whose list is empty.
std::optional<Strings> Ids(std::string_view text) {
  auto entries = LevelScanner::Scan(text);
  if (!entries) return std::nullopt;
  Strings ids;
  for (const auto& e : *entries) ids.push_back(e.id);
  return ids;
}

// Puts the given level text into the only set of the only section, so a case can spell out just
// the part it is about.
std::string Wrap(std::string_view levels) {
  return R"({"Sections":[{"S":"1","Sets":[{"T":"0","S":"1","Levels":[)" + std::string(levels) + "]}]}]}";
}

struct Followed {
  const char* what;
  std::string text;
  Strings ids;
};

TEST(LevelScannerTest, FindsTheLevelIdsInDocumentOrder) {
  // Only an "l" that is a direct key of an element of Levels counts as an id. The nested-values
  // case has others in an unknown key, the section, the set and the level's own "n", and still
  // yields just "1". A level without the key is kept with an empty id, so the entries stay in step
  // with the levels of the document.
  const Followed cases[] = {
      {"compact", Wrap(R"({"l":"1","x":"A"},{"l":"2"})"), {"1", "2"}},
      {"whitespace everywhere",
       " \r\n\t{ \"Sections\" :\n[ { \"Sets\" : [ { \"Levels\" : [ { \"l\" :\t\"5\" } ,\n{ } ] } ] } ] }\n ",
       {"5", ""}},
      {"escaped quotes and backslashes in values",
       Wrap(R"({"x":"a\"b\\","l":"3","w":"\\\"l\": \"9\""},{"l":"4"})"),
       {"3", "4"}},
      {"an l key inside a string value", Wrap(R"({"w":"{\"l\":\"9\"}","o":"\"l\":\"8\"","l":"2"})"), {"2"}},
      {"an escaped id", Wrap(R"({"l":"1\u0030"})"), {"10"}},
      {"non-ASCII text and a surrogate pair", Wrap(R"({"x":"字谜é","o":"\ud83d\ude00","l":"6"})"), {"6"}},
      {"unknown keys with nested values",
       R"({"v":{"l":"9","a":[1,-2.5,true,null]},"Sections":[{"l":"8","Sets":[{"l":"7","Levels":[{"l":"1","n":[{"l":"2"}]}]}]}]})",
       {"1"}},
      {"no sections", R"({"Other":[]})", {}},
      {"empty lists", R"({"Sections":[{"Sets":[]},{"Sets":[{"Levels":[]}]}]})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Ids(c.text), std::optional<Strings>(c.ids));
  }
}

TEST(LevelScannerTest, AnEntrySpansItsWholeObject) {
  // The braces and the bracket inside the string values must not end an object early, and the
  // spaces around each object must stay outside its span. The end offset is one past the closing
  // brace, so end minus begin is the length.
  const std::string text = Wrap(R"( {"l":"1","w":"}{"} , {"l":"2","x":"]"} )");
  auto entries = LevelScanner::Scan(text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ(text.substr((*entries)[0].begin, (*entries)[0].end - (*entries)[0].begin),
            R"({"l":"1","w":"}{"})");
  EXPECT_EQ(text.substr((*entries)[1].begin, (*entries)[1].end - (*entries)[1].begin),
            R"({"l":"2","x":"]"})");
}

// Each is left to the full parse: not JSON, another shape, or beyond what the scanner follows.
TEST(LevelScannerTest, RefusesWhatItCannotVouchFor) {
  // Some rows are valid JSON and are refused all the same: the escaped key, the exponent and the
  // 100 nested arrays. The truncated row stops after 40 characters, on the quote that opens the
  // set's second key, before any level is reached.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"truncated", Wrap(R"({"l":"1"})").substr(0, 40)},
      {"trailing text", Wrap(R"({"l":"1"})") + "x"},
      {"trailing comma", Wrap(R"({"l":"1"},)")},
      {"unterminated string", Wrap(R"({"l":"1})")},
      {"raw control character", Wrap("{\"l\":\"1\",\"x\":\"a\tb\"}")},
      {"bad escape", Wrap(R"({"l":"1","x":"\q"})")},
      {"lone low surrogate", Wrap(R"({"l":"1","x":"\udc00"})")},
      {"bad UTF-8", Wrap("{\"l\":\"1\",\"x\":\"\xC3(\"}")},
      {"encoded surrogate", Wrap("{\"l\":\"1\",\"x\":\"\xED\xA0\x80\"}")},
      {"id not a string", Wrap(R"({"l":1})")},
      {"field not a string", Wrap(R"({"l":"1","r":null})")},
      {"level not an object", Wrap(R"("1")")},
      {"sections not an array", R"({"Sections":{}})"},
      {"top level not an object", "[]"},
      {"section name not a string", R"({"Sections":[{"S":1,"Sets":[]}]})"},
      {"repeated id", Wrap(R"({"l":"1","l":"2"})")},
      {"repeated levels", R"({"Sections":[{"Sets":[{"Levels":[],"Levels":[{"l":"1"}]}]}]})"},
      {"repeated sections", R"({"Sections":[],"Sections":[]})"},
      {"escaped key", Wrap(R"({"\u006c":"1"})")},
      {"exponent", Wrap(R"({"l":"1","n":1e999})")},
      {"leading zero", Wrap(R"({"l":"1","n":01})")},
      {"deep nesting", Wrap(R"({"l":"1","n":)" + std::string(100, '[') + std::string(100, ']') + "}")},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // Refusal means no result at all. An empty list would read as a resource without levels, and
    // its levels would be missed instead of going to the full parse.
    EXPECT_FALSE(LevelScanner::Scan(text));
  }
}

class LevelScannerAssetsTest : public gametest::GameTest {
 protected:
  LevelScannerAssetsTest() : GameTest(gametest::AssetResources()) {}
};

// The scanner finds the full parse's ids in its order, and the lookup gives, for every id of the
// data, the first level of that id the full parse has.
TEST_F(LevelScannerAssetsTest, EveryLevelIdFindsTheFullParsesFirstLevel) {
  std::map<std::string, LevelMessage::Level> first;
  for (int n = 1; n <= LevelMessage::kResourceCount; ++n) {
    const std::string name = LevelMessage::kResourcePrefix + std::to_string(n);
    SCOPED_TRACE(name);
    auto text = engine::Resources::LoadText(name);
    auto sec = engine::Resources::Load<LevelMessage::Sec>(name);
    // Both results are dereferenced below, so a missing or unreadable resource has to stop the
    // test here.
    ASSERT_TRUE(text && sec);
    Strings ids;
    for (const auto& section : sec->Sections)
      for (const auto& set : section.Sets)
        for (const auto& lv : set.Levels) {
          ids.push_back(lv.l);
          // emplace leaves an existing key alone, so with repeated ids the map keeps the first
          // level in resource, section and set order, which is the one the lookup must return.
          first.emplace(lv.l, lv);
        }
    EXPECT_EQ(Ids(*text), std::optional<Strings>(ids));
  }
  engine::BuildScope scope;
  auto& manager = Add<LevelManager>("LevelManager");
  // With this count the shown numbers 1 to 1999 are their own index and 2000 becomes 0, so the
  // loop below asks for each id from 0 to 1999 once.
  manager.totalLevelCount = 2000;
  auto& message = Add<LevelMessage>("PlayScreen");
  message.levelManager = &manager;
  for (int id = 0; id < 2000; ++id) {
    SCOPED_TRACE(id);
    auto it = first.find(std::to_string(id));
    ASSERT_NE(it, first.end());
    // Shown levels start at 1; the last one of the data (id 0) is shown as 2000.
    engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, id == 0 ? 2000 : id);
    // Init works from the manager's cached number. Without this read it would load the level of
    // the previous round again.
    manager.FakeLevelNum();
    message.Init();
    EXPECT_EQ(message.x, it->second.x);
    EXPECT_EQ(std::to_string(message.type), it->second.t);
    EXPECT_EQ(std::to_string(message.row) + "," + std::to_string(message.column),
              it->second.r + "," + it->second.c);
    // front() on an empty vector is undefined, so this must be an ASSERT.
    ASSERT_FALSE(message.wordInfos.empty());
    const auto& w = message.wordInfos.front();
    // With a single record there is no '|': find gives npos and substr then takes the whole text.
    // The comparison is by prefix because a record may have fields after the fourth.
    const std::string firstRecord = it->second.w.substr(0, it->second.w.find('|'));
    EXPECT_TRUE(firstRecord.starts_with(std::to_string(w.startRow) + "," + std::to_string(w.startColumn) +
                                        "," + w.word + "," + w.direction))
        << firstRecord;
  }
}

// A resource the scanner refuses (an escaped key, a number with an exponent) is parsed fully and
// its levels are found as before.
class LevelScannerFallbackTest : public gametest::GameTest {
 protected:
  LevelScannerFallbackTest() : GameTest(gametest::FixtureDir("levels/fallback")) {}
};

TEST_F(LevelScannerFallbackTest, ARefusedResourceIsParsedFully) {
  // Guards the test's premise. If the scanner accepted this fixture, the checks below would pass
  // without the full parse being used.
  ASSERT_FALSE(LevelScanner::Scan(*engine::Resources::LoadText("section_1")));
  engine::BuildScope scope;
  auto& manager = Add<LevelManager>("LevelManager");
  // A count of 0 switches the wrap off, so the shown numbers 7 and 1 are looked up as they are.
  manager.totalLevelCount = 0;
  auto& message = Add<LevelMessage>("PlayScreen");
  message.levelManager = &manager;
  engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, 7);
  manager.FakeLevelNum();
  message.Init();
  EXPECT_EQ(message.x, "ESCAPED");
  EXPECT_EQ(message.type, 3);
  EXPECT_EQ(message.otherWord, (Strings{"SEA"}));
  engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, 1);
  manager.FakeLevelNum();
  message.Init();
  EXPECT_EQ(message.x, "PLAIN");
  // Both levels came from section_1, and the second lookup did not load a further resource.
  EXPECT_EQ(message.resourcesLoaded(), 1);
}

}  // namespace
}  // namespace game
