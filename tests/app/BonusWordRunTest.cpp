// The first bonus word as a player finds it, in the program itself: a headless run of level 1
// swipes a bonus word; what it stored makes the next run show the bonus-words button, whose page
// opens, and keeps the word as found in that level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "engine/storage/PrefsStore.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

int RunScript(const fs::path& data, const std::string& script) {
  std::ostringstream out, err;
  const int code = app::RunProgram({"--headless", "--data-dir", data.string(), "--seed", "7", "--script",
                                    std::string(WW_FIXTURE_DIR) + "/../app/scripts/" + script},
                                   out, err);
  EXPECT_EQ(code, 0) << script << ": " << err.str();
  return code;
}

TEST(BonusWordRun, TheFirstBonusWordOfLevelOneIsStoredCountedAndShowsTheButtonFromThenOn) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path dir = fs::temp_directory_path() / ("wordwheel_bonus_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "mediation.json") << R"({"fill": 0})";  // no advertisement covers play
  const auto prefs = [&](auto&& check) {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open((dir / "prefs.sqlite3").string()));
    check(store);
  };

  ASSERT_EQ(RunScript(dir, "bonus_word_level1.script"), 0);
  prefs([](engine::PrefsStore& p) {
    EXPECT_EQ(p.GetString("CollectedOtherWords", "?"), "DO,");
    EXPECT_EQ(p.GetInt("CollectedOtherWordGem", 0), 1);
    EXPECT_EQ(p.GetInt("FirstUsedOtherWords", 0), 1);
    EXPECT_EQ(p.GetInt("FakeLevelNum", 1), 1);
  });

  // The next run taps the button (a hidden one takes no tap, and the page's close button would
  // then not be there), and the same word again counts nothing: found in this level already.
  ASSERT_EQ(RunScript(dir, "bonus_button_after_restart.script"), 0);
  prefs([](engine::PrefsStore& p) {
    EXPECT_EQ(p.GetString("CollectedOtherWords", "?"), "DO,");
    EXPECT_EQ(p.GetInt("CollectedOtherWordGem", 0), 1);
  });
  fs::remove_all(dir);
}

}  // namespace
}  // namespace apptest
