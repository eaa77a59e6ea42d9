/*
 * Checks how the data directory is picked from the environment and created, and how one asset root
 * yields both asset folders. Paths keeps its folders beyond a single test, so the fixture sets
 * them back, while EnvVar objects restore the environment when they leave scope. An EnvVar
 * therefore has to be alive while the call that reads the variable runs.
 */
#include "engine/storage/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

using test::TempDir;

// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvVar {
 public:
  // A null value unsets the variable, while "" sets it to empty; the cases below need both.
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied, because a later setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // A variable that did not exist before is unset again, not left empty.
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a literal does.
  const char* name_;
  std::optional<std::string> old_;
};

struct DataDirCase {
  const char* name;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(PathsTest, DefaultDataDirFollowsXdgThenHome) {
  const DataDirCase cases[] = {
      {"xdg set", "/xdg/data", "/home/u", "/xdg/data/wordwheel"},
      {"xdg unset", nullptr, "/home/u", "/home/u/.local/share/wordwheel"},
      {"xdg empty", "", "/home/u", "/home/u/.local/share/wordwheel"},
      {"xdg relative is ignored", "rel/data", "/home/u", "/home/u/.local/share/wordwheel"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(Paths::DefaultDataDir(), c.expected);
  }
}

class PathsDataDirTest : public ::testing::Test {
 protected:
  // Runs before dir_ is destroyed and after the test's EnvVar objects are gone, so the default
  // comes from the real environment.
  ~PathsDataDirTest() override {
    Paths::SetPersistentDataPath(Paths::DefaultDataDir());
    Paths::SetAssetRoot("assets");
  }
  TempDir dir_;
};

TEST_F(PathsDataDirTest, InitCreatesMissingDirectory) {
  std::string data = dir_ / "a/b/wordwheel";
  LogCapture log;
  EXPECT_TRUE(Paths::InitPersistentDataPath(data));
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_EQ(Paths::persistentDataPath(), data);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PathsDataDirTest, InitWithoutOptionUsesXdgDefault) {
  EnvVar xdg("XDG_DATA_HOME", dir_.path().c_str());
  EXPECT_TRUE(Paths::InitPersistentDataPath());
  EXPECT_EQ(Paths::persistentDataPath(), dir_ / "wordwheel");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "wordwheel"));
}

TEST_F(PathsDataDirTest, UncreatableDirectoryGivesOneClearError) {
  // A regular file stands where a parent directory is needed, so creation fails for any user.
  ASSERT_TRUE(FileIO::WriteAllText(dir_ / "file", "x"));
  std::string data = dir_ / "file/wordwheel";
  LogCapture log;
  EXPECT_FALSE(Paths::InitPersistentDataPath(data));
  // The path is set even though the directory could not be made.
  EXPECT_EQ(Paths::persistentDataPath(), data);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(data), std::string::npos);
  EXPECT_NE(log.Lines()[0].find("--data-dir"), std::string::npos);
}

TEST_F(PathsDataDirTest, AssetRootSetsBothAssetFolders) {
  Paths::SetAssetRoot("/opt/ww/assets");
  EXPECT_EQ(Paths::resourcesPath(), "/opt/ww/assets/Resources");
  EXPECT_EQ(Paths::streamingAssetsPath(), "/opt/ww/assets/StreamingAssets");
}

}  // namespace
}  // namespace engine
