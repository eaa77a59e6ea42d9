/*
 * Checks how assets are looked up by name, read as text and turned into typed records, against
 * real files in a temporary folder. The fixture points the static resources path at that folder,
 * and the tests write files through its helper before asking for them. Level and Section are
 * sample records whose from_json overloads drive the field readers, so one load runs from file to
 * JSON to nested structs. Absent assets come back as an empty optional, while JSON of the wrong
 * shape raises ResourceError.
 */
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

struct Level {
  int id = 0;
  std::string word;
  std::vector<int> cells;
  float speed = 1.0f;
  bool bonus = false;
};

// Found by nlohmann::json through argument-dependent lookup, so it must stay in the same namespace
// as Level. A missing "id" is an error; the other fields keep their default initializers when
// their key is absent.
void from_json(const nlohmann::json& j, Level& l) {
  RequireField(j, "id", l.id);
  ReadField(j, "word", l.word);
  ReadField(j, "cells", l.cells);
  ReadField(j, "speed", l.speed);
  ReadField(j, "bonus", l.bonus);
}

struct Section {
  std::vector<Level> levels;
};

void from_json(const nlohmann::json& j, Section& s) { ReadField(j, "levels", s.levels); }

class ResourcesTest : public ::testing::Test {
 protected:
  // root_ is already constructed when this body runs, so the folder exists before the static path
  // refers to it.
  ResourcesTest() { Paths::SetResourcesPath(root_ / "Resources"); }
  // Paths is shared by the whole process, so it is set again after each test. This body runs
  // before root_ is destroyed and its folder removed.
  ~ResourcesTest() override { Paths::SetAssetRoot("assets"); }

  // Creates parent folders first, so a name such as "Tavu/AdsSetting.json" works. A failed ASSERT
  // here leaves just this helper; the calling test goes on.
  void Put(const std::string& name, const std::string& content) {
    std::string path = root_ / ("Resources/" + name);
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(FileIO::WriteAllText(path, content));
  }

  TempDir root_;
};

struct TextCase {
  const char* name;
  // Pairs of file name and content; a list, so that one case can set two extensions of the same
  // name against each other.
  std::vector<std::pair<std::string, std::string>> files;
  std::string asked;
  std::string expected;
};

TEST_F(ResourcesTest, LoadTextFindsTheFileByNameWithoutExtension) {
  const TextCase cases[] = {
      {"json", {{"section_1.json", "{}"}}, "section_1", "{}"},
      {"folder", {{"Tavu/AdsSetting.json", "{\"a\":1}"}}, "Tavu/AdsSetting", "{\"a\":1}"},
      {"txt", {{"words.txt", "每日"}}, "words", "每日"},
      {"html", {{"page.html", "<p>"}}, "page", "<p>"},
      {"bytes", {{"raw.bytes", std::string("\x01\x00", 2)}}, "raw", std::string("\x01\x00", 2)},
      {"json before txt", {{"both.txt", "txt"}, {"both.json", "json"}}, "both", "json"},
      {"byte order mark dropped", {{"bom.json", "\xEF\xBB\xBF[1]"}}, "bom", "[1]"},
      {"dots inside a name are fine", {{"v1..2.txt", "ok"}}, "v1..2", "ok"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Files of earlier cases stay on disk, because the loop shares one fixture. Each case
    // therefore needs names of its own.
    for (auto& [file, content] : c.files) Put(file, content);
    EXPECT_EQ(Resources::LoadText(c.asked), c.expected);
  }
}

TEST_F(ResourcesTest, MissingGivesNothingAndOneWarning) {
  Put("section_1.json", "{}");
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("section_2"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("section_2"), std::nullopt);
  // The typed load shares the record of names already reported, so this third request for
  // section_2 adds no warning.
  EXPECT_EQ(Resources::Load<Section>("section_2").has_value(), false);
  EXPECT_EQ(Resources::LoadText("section_1.json"), std::nullopt);  // names carry no extension
  // Two lines: one for section_2 despite three requests, one for section_1.json. ASSERT stops the
  // test before Lines()[0] could be read from an empty list.
  ASSERT_EQ(log.Lines().size(), 2u) << ::testing::PrintToString(log.Lines());
  EXPECT_NE(log.Lines()[0].find("'section_2'"), std::string::npos);
  EXPECT_EQ(Resources::ResolvePath("section_2", {".png"}), std::nullopt);  // quiet for other loaders
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ResourcesTest, UnsafeNamesAreRefused) {
  Put("inside.json", "in");
  // A real file just outside Resources, so "../secret" has something to find and an empty result
  // can't be explained by a missing file.
  ASSERT_TRUE(FileIO::WriteAllText(root_ / "secret.json", "out"));
  const std::string names[] = {"../secret", "a/../../secret", "..", "/etc/passwd", "Tavu\\AdsSetting", ""};
  LogCapture log;
  for (auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Resources::IsSafeName(name));
    EXPECT_EQ(Resources::LoadText(name), std::nullopt);
    EXPECT_EQ(Resources::LoadText(name), std::nullopt);  // the second time is not logged
  }
  EXPECT_EQ(log.Lines().size(), std::size(names));
  EXPECT_EQ(Resources::LoadText("inside"), "in");
}

TEST_F(ResourcesTest, ResolvePathTriesExtensionsInOrder) {
  Put("bgimages/theme1.png", "p");
  Put("bgimages/theme1.jpg", "j");
  fs::create_directories(root_ / "Resources/sounds/click.wav");  // a folder is not an asset
  // Both files exist, so the order of the list decides: .jpg is asked first and wins over .png.
  EXPECT_EQ(Resources::ResolvePath("bgimages/theme1", {".jpg", ".png"}),
            root_ / "Resources/bgimages/theme1.jpg");
  EXPECT_EQ(Resources::ResolvePath("sounds/click", {".wav"}), std::nullopt);
}

TEST_F(ResourcesTest, LoadReadsTypedRecords) {
  Put("section_1.json", R"({"levels": [
      {"id": 1, "word": "CAT", "cells": [0, 1, 2], "speed": 2, "unknown": {"x": 1}},
      {"id": 2, "Word": "ignored: keys are case-sensitive", "bonus": true}
  ], "extra": 5})");
  auto section = Resources::Load<Section>("section_1");
  ASSERT_TRUE(section);
  ASSERT_EQ(section->levels.size(), 2u);
  EXPECT_EQ(section->levels[0].word, "CAT");
  EXPECT_EQ(section->levels[0].cells, (std::vector<int>{0, 1, 2}));
  // The JSON holds the integer 2, which a float field accepts.
  EXPECT_EQ(section->levels[0].speed, 2.0f);
  EXPECT_EQ(section->levels[1].id, 2);
  EXPECT_EQ(section->levels[1].word, "");
  EXPECT_TRUE(section->levels[1].bonus);
  EXPECT_FALSE(Resources::Load<Section>("nothing"));
}

struct ShapeCase {
  const char* name;
  const char* json;
  const char* key;       // ResourceError::key()
  const char* fragment;  // part of the message
};

TEST_F(ResourcesTest, WrongShapeRaisesErrorNamingAssetAndKey) {
  const ShapeCase cases[] = {
      {"string for int", R"({"levels":[{"id":"1"}]})", "levels[0].id",
       "expected a whole number, found string"},
      {"fraction for int", R"({"levels":[{"id":1},{"id":1.5}]})", "levels[1].id", "whole number"},
      {"out of range", R"({"levels":[{"id":30000000000}]})", "levels[0].id", "out of range"},
      {"number for string", R"({"levels":[{"id":1,"word":7}]})", "levels[0].word",
       "expected a string, found number"},
      {"bad array element", R"({"levels":[{"id":1,"cells":[1,"x"]}]})", "levels[0].cells[1]", "whole number"},
      {"number for bool", R"({"levels":[{"id":1,"bonus":1}]})", "levels[0].bonus", "true or false"},
      {"object for array", R"({"levels":{}})", "levels", "expected an array, found object"},
      {"missing required", R"({"levels":[{"word":"A"}]})", "levels[0].id", "missing"},
      {"array at top", R"([1,2])", "", "expected an object, found array"},
      {"not json", R"({"levels": [)", "", "not valid JSON"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites the same asset for each case, so this also relies on Load reading the file again
    // each time.
    Put("bad.json", c.json);
    try {
      Resources::Load<Section>("bad");
      // Reached when Load returns normally. It records a failure without throwing, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      EXPECT_EQ(e.asset(), "bad");
      EXPECT_EQ(e.key(), c.key);
      std::string message = e.what();
      EXPECT_NE(message.find("'bad'"), std::string::npos) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
      // An empty key means that the fault lies in the document as a whole, and then there is no
      // quoted key to look for.
      if (*c.key) {
        EXPECT_NE(message.find(std::string("'") + c.key + "'"), std::string::npos) << message;
      }
    }
  }
}

}  // namespace
}  // namespace engine
