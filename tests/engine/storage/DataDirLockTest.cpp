// The lock file names the game that holds it, whatever the last game left in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/storage/DataDirLock.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

TEST(DataDirLockTest, TheFileHoldsThisGamesPidAlone) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  struct Case {
    const char* what;
    std::optional<std::string> before;  // none: no file yet
  };
  const Case cases[] = {
      {"no file yet", std::nullopt},
      {"a longer pid", "12345678901234567890\n"},
      {"a pid as long", std::string(pid.size() - 1, '9') + "\n"},
      {"a shorter pid", "7\n"},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string file = dir / DataDirLock::kFileName;
    if (c.before) std::ofstream(file, std::ios::binary) << *c.before;
    const DataDirLock lock(dir.path());
    ASSERT_TRUE(lock.held()) << c.what << ": " << lock.error();
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), pid) << c.what;
  }
}

}  // namespace
}  // namespace engine
