// The level index: its text, its agreement with the search over the packaged data, and level
// starts that use it or fall back to the search when it is missing, damaged or stale.
#include "game/level/LevelIndex.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) { return engine::FileIO::ReadAllText(path.string()).value(); }

// An index for two resources of 10 and 20 bytes: ids 1..3 in resource 1, 5 and 7..9 in 2.
const std::string kTwo =
    "# comment\n"
    "wordwheel-level-index 1\n"
    "resources 2\n"
    "r 1 10\n"
    "r 2 20\n"
    "ids 1 3 1\n"
    "ids 5 5 2\n"
    "ids 7 9 2\n"
    "end 3\n";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(LevelIndexTest, AnswersByRunsOfIds) {
  std::string error;
  auto index = LevelIndex::Parse(kTwo, 2, error);
  ASSERT_TRUE(index) << error;
  const std::map<int, int> cases = {{0, 0}, {1, 1}, {3, 1}, {4, 0},  {5, 2},
                                    {6, 0}, {7, 2}, {9, 2}, {10, 0}, {-1, 0}};
  for (auto [id, resource] : cases) EXPECT_EQ(index->ResourceOf(id), resource) << "id " << id;
  EXPECT_TRUE(index->Fits(1, std::string(10, 'x')));
  EXPECT_FALSE(index->Fits(1, std::string(11, 'x')));
  EXPECT_FALSE(index->Fits(3, std::string(20, 'x')));
}

TEST(LevelIndexTest, ADamagedTextIsRefusedWithItsLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* line;
  };
  const Case cases[] = {
      {"empty", "", "line 1"},
      {"another format", Replace(kTwo, "index 1", "index 2"), "line 2"},
      {"another resource count", Replace(kTwo, "resources 2", "resources 3"), "line 3"},
      {"a resource missing", Replace(kTwo, "r 1 10\n", ""), "line 4"},
      {"a size that is not a number", Replace(kTwo, "r 2 20", "r 2 2x"), "line 5"},
      {"a trailing space", Replace(kTwo, "r 2 20", "r 2 20 "), "line 5"},
      {"a run backwards", Replace(kTwo, "ids 1 3 1", "ids 3 1 1"), "line 6"},
      {"a run into another", Replace(kTwo, "ids 5 5 2", "ids 3 5 2"), "line 7"},
      {"a resource out of range", Replace(kTwo, "ids 5 5 2", "ids 5 5 3"), "line 7"},
      {"a wrong closing count", Replace(kTwo, "end 3", "end 2"), "line 9"},
      {"cut before the closing line", Replace(kTwo, "end 3\n", ""), "line 9"},
      {"cut inside a line", kTwo.substr(0, kTwo.size() - 3), "line 9"},
      {"text after the closing line", kTwo + "ids 20 20 1\n", "line 10"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelIndex::Parse(c.text, 2, error)) << c.what;
    EXPECT_TRUE(error.starts_with(c.line)) << c.what << ": " << error;
  }
}

// The packaged index gives, for every id in the data, the resource the search finds it in first,
// and no resource for ids the data lack; every resource has the size it records.
TEST(LevelIndexTest, PackagedIndexAgreesWithTheFullSearch) {
  const fs::path dir = gametest::AssetResources();
  std::string error;
  auto index = LevelIndex::Parse(Slurp(dir / LevelIndex::kFileName), LevelMessage::kResourceCount, error);
  ASSERT_TRUE(index) << error;
  std::map<std::string, int> first;
  for (int n = 1; n <= LevelMessage::kResourceCount; ++n) {
    const std::string text = Slurp(dir / ("section_" + std::to_string(n) + ".json"));
    EXPECT_TRUE(index->Fits(n, text)) << "section_" << n;
    const nlohmann::json doc = nlohmann::json::parse(text);
    for (const auto& section : doc["Sections"])
      for (const auto& set : section["Sets"])
        for (const auto& level : set["Levels"]) first.emplace(level["l"].get<std::string>(), n);
  }
  int checked = 0;
  for (const auto& [id, n] : first) {
    if (id != std::to_string(std::stoi(id))) continue;  // never asked for
    EXPECT_EQ(index->ResourceOf(std::stoi(id)), n) << "id " << id;
    ++checked;
  }
  EXPECT_EQ(checked, 2000);
  for (int absent : {-1, 2000, 2001}) EXPECT_EQ(index->ResourceOf(absent), 0) << "id " << absent;
}

// Level starts over a copy of the level fixture (resource 1 holds 1, 2 and 4; resource 2 holds
// 0, 3 and 4 again; resource 3 holds 6 and 8; resource 4 is damaged) with an index beside it.
class IndexedStartTest : public ::testing::Test {
 protected:
  IndexedStartTest() : saved_(engine::Paths::resourcesPath()) {
    engine::Prefs::Close();
    engine::Paths::SetResourcesPath(dir.path());
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "section_" + std::to_string(n) + ".json";
      fs::copy_file(fs::path(gametest::FixtureDir("levels")) / name, dir / name);
    }
  }
  ~IndexedStartTest() override {
    engine::Paths::SetResourcesPath(saved_);
    engine::Prefs::Close();
  }
  // The index the tool would write for the fixture (it refuses the damaged resource 4; its size
  // here is what the game reads).
  std::string GoodIndex() const {
    std::ostringstream out;
    out << "wordwheel-level-index 1\nresources 80\n";
    for (int n = 1; n <= 80; ++n) {
      std::error_code ec;
      auto size = fs::file_size(dir / ("section_" + std::to_string(n) + ".json"), ec);
      out << "r " << n << " " << (ec ? 0 : size) << "\n";
    }
    out << "ids 0 0 2\nids 1 2 1\nids 3 3 2\nids 4 4 1\nids 6 6 3\nids 8 8 3\nend 6\n";
    return out.str();
  }
  void WriteIndex(const std::string& text) { std::ofstream(dir / LevelIndex::kFileName) << text; }

  // Plays shown level `shown` in a fresh scene; returns the holder's resource reads.
  struct Start {
    std::string x;
    int type = 0;
    int resources = 0;
    std::string log;
  };
  Start Play(int shown, int levelCount = 0) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::BuildScope scope;
    auto& manager = engine::Object::Create("LevelManager").AddComponent<LevelManager>();
    manager.totalLevelCount = levelCount;
    auto& message = engine::Object::Create("PlayScreen").AddComponent<LevelMessage>();
    message.levelManager = &manager;
    engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, shown);
    manager.FakeLevelNum();
    message.Init();
    std::string lines;
    for (const std::string& line : log.Lines()) lines += line + "\n";
    return {message.x, message.type, message.resourcesLoaded(), lines};
  }

  engine::test::TempDir dir;

 private:
  std::string saved_;
};

TEST_F(IndexedStartTest, AStartReadsOnlyTheResourceTheIndexNames) {
  WriteIndex(GoodIndex());
  struct Case {
    int shown;
    int levelCount;
    const char* x;
    int type;
  };
  for (const Case& c : {Case{1, 0, "DOG", 0}, Case{2, 0, "ABCD", 2}, Case{3, 0, "TUB", 0},
                        Case{4, 0, "FIRST", 0}, Case{6, 0, "DOG", 6}, Case{5, 5, "ZERO", 0}}) {
    Start s = Play(c.shown, c.levelCount);
    EXPECT_EQ(s.x, c.x) << "level " << c.shown;
    EXPECT_EQ(s.type, c.type) << "level " << c.shown;
    EXPECT_EQ(s.resources, 1) << "level " << c.shown;
    EXPECT_EQ(s.log.find("Level index"), std::string::npos) << s.log;
  }
  // An id the index does not hold is in no resource: nothing is read.
  Start absent = Play(9);
  EXPECT_EQ(absent.x, "");
  EXPECT_EQ(absent.resources, 0);
}

TEST_F(IndexedStartTest, AFaultyIndexFallsBackToTheSearchWithALogLine) {
  struct Case {
    const char* what;
    std::string index;  // "" : no index file
    const char* logged;
  };
  const std::string good = GoodIndex();
  const Case cases[] = {
      {"missing", "", "cannot open"},
      {"damaged", Replace(good, "ids 3 3 2", "ids 3 3"), "is damaged (line 85"},
      {"stale: the resource changed size", Replace(good, "r 3 ", "r 3 1"), "section_3 has changed"},
      {"wrong: the resource lacks the id", Replace(good, "ids 6 6 3", "ids 6 6 2"),
       "section_2 does not hold level 6"},
  };
  for (const Case& c : cases) {
    fs::remove(dir / LevelIndex::kFileName);
    if (!c.index.empty()) WriteIndex(c.index);
    Start s = Play(6);
    EXPECT_EQ(s.x, "DOG") << c.what;
    EXPECT_EQ(s.type, 6) << c.what;
    EXPECT_EQ(s.resources, 3) << c.what;  // searched from resource 1
    EXPECT_NE(s.log.find("Level index"), std::string::npos) << c.what << ": " << s.log;
    EXPECT_NE(s.log.find(c.logged), std::string::npos) << c.what << ": " << s.log;
  }
}

// A level the board cannot show is skipped as the search skips it: the next resource holding
// the id is asked.
TEST_F(IndexedStartTest, AnUnshowableLevelTheIndexNamesGivesWayToTheNextResource) {
  const std::string text = Slurp(dir / "section_1.json");
  const size_t first = text.find("\"x\": \"FIRST\"");
  ASSERT_NE(first, std::string::npos);
  std::string broken = text;
  broken.replace(broken.find("\"r\": \"4\"", first), 8, "\"r\": \"0\"");
  std::ofstream(dir / "section_1.json") << broken;
  WriteIndex(GoodIndex());
  Start s = Play(4);
  EXPECT_EQ(s.x, "THIRD");
  EXPECT_EQ(s.resources, 2);
  EXPECT_NE(s.log.find("cannot be shown"), std::string::npos) << s.log;
}

// A resource the fast reader cannot vouch for (here a key the level data do not have) is searched
// the usual way; the index still spares the other resources.
TEST_F(IndexedStartTest, AResourceTheFastReaderRefusesIsSearchedAlone) {
  const std::string text = Slurp(dir / "section_3.json");
  std::ofstream(dir / "section_3.json") << Replace(text, "\"Sections\"", "\"Version\": \"2\", \"Sections\"");
  WriteIndex(GoodIndex());
  Start s = Play(6);
  EXPECT_EQ(s.x, "DOG");
  EXPECT_EQ(s.type, 6);
  EXPECT_EQ(s.resources, 1);
  EXPECT_EQ(s.log.find("Level index"), std::string::npos) << s.log;
}

}  // namespace
}  // namespace game
