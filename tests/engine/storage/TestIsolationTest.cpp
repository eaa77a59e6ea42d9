// Every test runs in directories of its own: the default data directory, the home and the
// temporary directory are under the test's root, which goes when the test ends, so no test reads
// or writes a player's data or leaves files beside other programs' in the temporary directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/Paths.h"
#include "tests/support/ProcessState.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool Under(const std::string& path, const std::string& root) {
  const std::string p = fs::weakly_canonical(path).string(), r = fs::weakly_canonical(root).string();
  return !r.empty() && p.compare(0, r.size() + 1, r + "/") == 0;
}

TEST(TestIsolation, DataHomeAndTemporaryDirectoriesAreTheTestsOwn) {
  const std::string root = testsupport::TestRoot();
  ASSERT_FALSE(root.empty());
  EXPECT_TRUE(Under(Paths::DefaultDataDir(), root)) << Paths::DefaultDataDir();
  EXPECT_TRUE(Under(Paths::persistentDataPath(), root)) << Paths::persistentDataPath();
  EXPECT_TRUE(Under(std::getenv("HOME"), root));
  EXPECT_TRUE(Under(fs::temp_directory_path().string(), root)) << fs::temp_directory_path();
}

}  // namespace
}  // namespace engine
