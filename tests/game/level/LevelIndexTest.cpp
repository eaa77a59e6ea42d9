// The level index: its lookups and its check of a resource's text, its agreement with the search
// over the packaged data, and level starts that use it or fall back to the search when it does
// not fit the data.
#include "game/level/LevelIndex.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) { return engine::FileIO::ReadAllText(path.string()).value(); }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The level tool (tools/levels/gen_index.py) computes the same fingerprints: these are its values.
// A full block, a block and one byte, and the empty text check the padding and the length.
TEST(LevelIndexTest, FingerprintIsTheLevelToolsOne) {
  const std::pair<std::string, std::uint64_t> cases[] = {
      {"", 0xca6e313f06ee3d42ull},
      {"123456789", 0x69b8e5577f74e996ull},
      {std::string(32, 'a'), 0xbf1c099c2a6ac36cull},
      {std::string(33, 'a'), 0x17d389310d4e69afull},
  };
  for (const auto& [text, fingerprint] : cases)
    EXPECT_EQ(LevelIndex::Fingerprint(text), fingerprint) << text.size() << " bytes";
  // Every byte counts, wherever it is, and trailing zeros are not padding.
  EXPECT_NE(LevelIndex::Fingerprint(std::string(33, 'a') + '\0'),
            LevelIndex::Fingerprint(std::string(33, 'a')));
  EXPECT_NE(LevelIndex::Fingerprint("223456789"), LevelIndex::Fingerprint("123456789"));
}

TEST(LevelIndexTest, FindsIdsAndTellsTheTextItWasMadeFrom) {
  const LevelIndex::Resource resources[] = {{9, LevelIndex::Fingerprint("123456789")}, {3, 0}};
  const LevelIndex::Level levels[] = {{-4, 2, 0, 1}, {1, 1, 0, 9}, {2, 1, 1, 2}, {7, 2, 0, 3}};
  const LevelIndex index(resources, levels);
  const std::map<int, int> found = {{-5, 0}, {-4, 2}, {0, 0}, {1, 1}, {2, 1}, {3, 0}, {7, 2}, {8, 0}};
  for (auto [id, resource] : found) {
    const LevelIndex::Level* level = index.Find(id);
    EXPECT_EQ(level ? level->resource : 0, resource) << "id " << id;
    if (level) {
      EXPECT_EQ(level->id, id);
    }
  }
  struct Case {
    int resource;
    std::string text;
    const char* differs;  // "" when it fits
  };
  const Case cases[] = {
      {1, "123456789", ""},
      {1, "12345678", "8 bytes, not the 9"},
      {1, "1234567890", "10 bytes, not the 9"},
      {1, "123456780", "its fingerprint is"},  // the same size, one byte changed
      {2, "abc", "its fingerprint is"},
      {0, "123456789", "no resource 0"},
      {3, "abc", "no resource 3"},
  };
  for (const Case& c : cases) {
    const std::string differs = index.Differs(c.resource, c.text);
    if (*c.differs == '\0') {
      EXPECT_EQ(differs, "") << c.resource << " " << c.text;
    } else {
      EXPECT_NE(differs.find(c.differs), std::string::npos) << c.resource << " " << c.text << ": " << differs;
    }
  }
}

// Over the packaged level data.
class PackagedDataTest : public gametest::GameTest {
 protected:
  PackagedDataTest() : GameTest(gametest::AssetResources()) {}
};

// The packaged index gives, for every id the data hold, the resource the search finds it in first
// and the bytes of exactly that record, and nothing for ids the data lack; every resource is the
// text it was made from. A stale generated source fails here.
TEST_F(PackagedDataTest, PackagedIndexAgreesWithTheFullSearch) {
  const LevelIndex& index = LevelIndex::Packaged();
  ASSERT_EQ(index.resources().size(), static_cast<size_t>(LevelMessage::kResourceCount));
  struct First {
    int resource;
    nlohmann::json record;
  };
  std::map<std::string, First> first;
  std::vector<std::string> texts(1);  // by resource from 1
  for (int n = 1; n <= LevelMessage::kResourceCount; ++n) {
    texts.push_back(engine::Resources::LoadText("section_" + std::to_string(n)).value());
    EXPECT_EQ(index.Differs(n, texts.back()), "") << "section_" << n;
    const nlohmann::json doc = nlohmann::json::parse(texts.back());
    for (const auto& section : doc["Sections"])
      for (const auto& set : section["Sets"])
        for (const auto& level : set["Levels"]) first.emplace(level["l"].get<std::string>(), First{n, level});
  }
  for (const auto& [id, f] : first) {
    if (id != std::to_string(std::stoi(id))) continue;  // never asked for
    const LevelIndex::Level* level = index.Find(std::stoi(id));
    ASSERT_NE(level, nullptr) << "id " << id;
    EXPECT_EQ(level->resource, f.resource) << "id " << id;
    const std::string& text = texts[level->resource];
    ASSERT_LE(level->end, text.size()) << "id " << id;
    EXPECT_EQ(nlohmann::json::parse(text.substr(level->begin, level->end - level->begin)), f.record)
        << "id " << id;
  }
  for (size_t i = 1; i < index.levels().size(); ++i)
    EXPECT_LT(index.levels()[i - 1].id, index.levels()[i].id) << "entry " << i;  // the lookup's order
  for (const LevelIndex::Level& level : index.levels())
    EXPECT_TRUE(first.contains(std::to_string(level.id))) << "id " << level.id << " is in no resource";
  for (int id = 0; id < 2000; ++id)
    EXPECT_NE(index.Find(id), nullptr) << "id " << id;  // every id the game asks
}

// A level start with the packaged index reads the one resource that holds the level.
TEST_F(PackagedDataTest, AStartReadsOnlyTheResourceHoldingTheLevel) {
  struct Case {
    int shown;
    const char* resource;  // the one holding it
  };
  for (const Case& c :
       {Case{1, "section_1"}, Case{26, "section_2"}, Case{1976, "section_80"}, Case{2000, "section_80"}}) {
    engine::LogCapture log;
    engine::BuildScope scope;
    auto& manager = Add<LevelManager>("LevelManager");
    manager.totalLevelCount = 2000;
    auto& message = Add<LevelMessage>("PlayScreen");
    message.levelManager = &manager;
    engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, c.shown);
    manager.FakeLevelNum();
    message.Init();
    const std::string id = std::to_string(c.shown % 2000);
    const nlohmann::json doc = nlohmann::json::parse(engine::Resources::LoadText(c.resource).value());
    std::string x;
    for (const auto& section : doc["Sections"])
      for (const auto& set : section["Sets"])
        for (const auto& level : set["Levels"])
          if (x.empty() && level["l"] == id) x = level["x"];
    EXPECT_EQ(message.x, x) << "level " << c.shown;
    EXPECT_FALSE(message.wordInfos.empty()) << "level " << c.shown;
    EXPECT_EQ(message.resourcesLoaded(), 1) << "level " << c.shown;
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  }
}

// Level starts over a copy of the level fixture (resource 1 holds 1, 2 and 4; resource 2 holds
// 0, 3 and 4 again; resource 3 holds 6 and 8; resource 4 is damaged; 5 to 80 are missing) with an
// index made in the test.
class IndexedStartTest : public ::testing::Test {
 protected:
  IndexedStartTest() : saved_(engine::Paths::resourcesPath()) {
    engine::Prefs::Close();
    engine::Paths::SetResourcesPath(dir.path());
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "section_" + std::to_string(n) + ".json";
      fs::copy_file(fs::path(gametest::FixtureDir("levels")) / name, dir / name);
    }
    resources.resize(LevelMessage::kResourceCount);
    Index();
  }
  ~IndexedStartTest() override {
    engine::Paths::SetResourcesPath(saved_);
    engine::Prefs::Close();
  }

  std::string Text(int n) const { return Slurp(dir / ("section_" + std::to_string(n) + ".json")); }
  void Write(int n, const std::string& text) {
    std::ofstream(dir / ("section_" + std::to_string(n) + ".json")) << text;
  }
  // The bytes of the record whose letters are `x` in resource n.
  LevelIndex::Level Span(int id, int n, const std::string& x) const {
    const std::string text = Text(n);
    const size_t at = text.find("\"x\": \"" + x + "\"");
    EXPECT_NE(at, std::string::npos) << x;
    const size_t begin = text.rfind('{', at), end = text.find('}', at) + 1;
    return {id, static_cast<std::uint16_t>(n), static_cast<std::uint32_t>(begin),
            static_cast<std::uint32_t>(end)};
  }
  // The index the level tool would make from resources 1 to 3 as they are now.
  void Index() {
    for (int n = 1; n <= 3; ++n) {
      const std::string text = Text(n);
      resources[static_cast<size_t>(n - 1)] = {static_cast<std::uint32_t>(text.size()),
                                               LevelIndex::Fingerprint(text)};
    }
    levels = {Span(0, 2, "ZERO"),  Span(1, 1, "DOG"), Span(2, 1, "ABCD"), Span(3, 2, "TUB"),
              Span(4, 1, "FIRST"), Span(6, 3, "DOG"), Span(8, 3, "ABEF")};
  }

  // Plays shown level `shown` in a fresh scene with the test's index; returns the holder's reads.
  struct Start {
    std::string x;
    int type = 0;
    int resources = 0;
    std::string log;
  };
  Start Play(int shown, int levelCount = 0) { return PlayInOneHolder({shown}, levelCount); }
  // Plays the shown levels in turn in one fresh scene; returns what the last start left.
  Start PlayInOneHolder(std::initializer_list<int> shown, int levelCount = 0) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::BuildScope scope;
    auto& manager = engine::Object::Create("LevelManager").AddComponent<LevelManager>();
    manager.totalLevelCount = levelCount;
    auto& message = engine::Object::Create("PlayScreen").AddComponent<LevelMessage>();
    message.levelManager = &manager;
    const LevelIndex index(resources, levels);
    message.levelIndex = &index;
    for (int n : shown) {
      engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, n);
      manager.FakeLevelNum();
      message.Init();
    }
    std::string lines;
    for (const std::string& line : log.Lines()) lines += line + "\n";
    return {message.x, message.type, message.resourcesLoaded(), lines};
  }

  engine::test::TempDir dir;
  std::vector<LevelIndex::Resource> resources;
  std::vector<LevelIndex::Level> levels;

 private:
  std::string saved_;
};

TEST_F(IndexedStartTest, AStartReadsOnlyTheResourceTheIndexNames) {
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
  // An id the index does not hold may be in data other than those it was made from: searched
  // from the first resource, quietly.
  levels.erase(levels.begin() + 5);  // id 6
  Start unlisted = Play(6);
  EXPECT_EQ(unlisted.x, "DOG");
  EXPECT_EQ(unlisted.resources, 3);
  EXPECT_EQ(unlisted.log.find("Level index"), std::string::npos) << unlisted.log;
  Start absent = Play(9);  // in no resource
  EXPECT_EQ(absent.x, "");
  EXPECT_EQ(absent.resources, LevelMessage::kResourceCount);
  EXPECT_EQ(absent.log.find("Level index"), std::string::npos) << absent.log;
}

TEST_F(IndexedStartTest, LaterStartsOfOneHolderReadNothingMore) {
  Start s = PlayInOneHolder({1, 4, 1, 2});
  EXPECT_EQ(s.x, "ABCD");
  EXPECT_EQ(s.resources, 1);
}

TEST_F(IndexedStartTest, AnIndexThatDoesNotFitTheDataFallsBackToTheSearchWithALogLine) {
  struct Case {
    const char* what;
    std::function<void()> spoil;  // the index, the data or both
    int resources;                // read by the start
    const char* logged;
  };
  const Case cases[] = {
      {"stale: the resource changed size", [this] { resources[2].size += 1; }, 3,
       "section_3 has changed since the index was made"},
      {"same size, changed bytes", [this] { Write(3, Replace(Text(3), "\"S\": \"1\"", "\"S\": \"2\"")); }, 3,
       "its fingerprint is"},
      {"a span holding another id's record", [this] { levels[5] = Span(6, 3, "ABEF"); }, 3,
       "hold level \"8\""},
      {"a span that is not a record", [this] { levels[5].begin += 1; }, 3, "not the record of level 6"},
      {"a record of another shape",
       [this] {
         Write(3, Replace(Text(3), "\"t\": \"6\"", "\"t\": \"6\", \"y\": \"1\""));
         Index();
       },
       3, "the key \"y\""},
      {"a resource that is not there", [this] { levels[5].resource = 5; }, 4, "section_5 cannot be read"},
      {"a resource out of range", [this] { levels[5].resource = 81; }, 3, "not level data"},
  };
  const std::string original = Text(3);
  for (const Case& c : cases) {
    Write(3, original);
    Index();
    c.spoil();
    Start s = Play(6);
    EXPECT_EQ(s.x, "DOG") << c.what;
    EXPECT_EQ(s.type, 6) << c.what;
    EXPECT_EQ(s.resources, c.resources) << c.what;  // searched from resource 1
    EXPECT_NE(s.log.find("Level index: "), std::string::npos) << c.what << ": " << s.log;
    EXPECT_NE(s.log.find(c.logged), std::string::npos) << c.what << ": " << s.log;
  }
}

// A level the board cannot show is skipped as the search skips it: the next resource holding
// the id is asked.
TEST_F(IndexedStartTest, AnUnshowableLevelTheIndexNamesGivesWayToTheNextResource) {
  const std::string text = Text(1);
  const size_t first = text.find("\"x\": \"FIRST\"");
  ASSERT_NE(first, std::string::npos);
  std::string broken = text;
  broken.replace(broken.find("\"r\": \"4\"", first), 8, "\"r\": \"0\"");
  Write(1, broken);
  Index();
  Start s = Play(4);
  EXPECT_EQ(s.x, "THIRD");
  EXPECT_EQ(s.resources, 2);
  EXPECT_NE(s.log.find("cannot be shown"), std::string::npos) << s.log;
  EXPECT_EQ(s.log.find("Level index"), std::string::npos) << s.log;
  // Then level 3, whose resource that search read: with an escaped key in it the scanner gives
  // way to the full parse, which lets the text go; that must not read as a changed resource.
  Write(2, Replace(Text(2), "\"l\": \"0\"", "\"\\u006c\": \"0\""));
  Index();
  Start later = PlayInOneHolder({4, 3});
  EXPECT_EQ(later.x, "TUB");
  EXPECT_EQ(later.resources, 2);
  EXPECT_EQ(later.log.find("Level index"), std::string::npos) << later.log;
}

}  // namespace
}  // namespace game
