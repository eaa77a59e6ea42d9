// The whole loop as a player runs it: the program, from a fresh data directory, plays levels 1 to
// 3 from the home screen through each level-end page by a script, and leaves what a next run
// reads: the level reached, the gems earned, and each level's start and completion reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "engine/storage/PrefsStore.h"
#include "services/ads/TavuAdsBase.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

int CountLines(const fs::path& file, const std::string& a, const std::string& b) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
  return n;
}

// A fresh data directory for one run (no advertisement covers play).
fs::path FreshDataDirectory(const std::string& name) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "mediation.json") << R"({"fill": 0})";
  return dir;
}

// The program on that directory with one of the test scripts; its exit code, errors in `err`.
int RunScript(const fs::path& dir, const std::string& script, std::ostringstream& err,
              const std::string& window = "540x960") {
  std::ostringstream out;
  return app::RunProgram({"--headless", "--data-dir", (dir / "data").string(), "--seed", "7", "--window",
                          window, "--script", std::string(WW_FIXTURE_DIR) + "/../app/scripts/" + script,
                          "--screenshot", (dir / "last.png").string()},
                         out, err);
}

TEST(LevelLoop, ThreeLevelsFromTheHomeScreenThroughTheLevelEndPages) {
  const fs::path dir = FreshDataDirectory("wordwheel_loop");
  std::ostringstream err;
  const int code = RunScript(dir, "levels1_to_3.script", err);
  ASSERT_EQ(code, 0) << err.str();

  engine::PrefsStore prefs;
  ASSERT_TRUE(prefs.Open((dir / "data" / "prefs.sqlite3").string()));
  EXPECT_EQ(prefs.GetInt("FakeLevelNum", 1), 4);
  EXPECT_EQ(prefs.GetInt("SavedGemNum", 1000), 1000 + 3 * 15 + 20)
      << "three level ends and level 3's perfect clearance";
  EXPECT_EQ(prefs.GetInt("HammerPropTimes", 2), 2) << "no hammers before level 8";

  const fs::path events = dir / "data" / "analytics.jsonl";
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    const std::string name = "\"progression01\":\"Level" + std::to_string(level) + "\"";
    EXPECT_EQ(CountLines(events, name, "\"status\":\"Start\""), 1);
    EXPECT_EQ(CountLines(events, name, "\"status\":\"Complete\""), 1);
  }
  EXPECT_EQ(CountLines(events, "\"progression01\":\"Level4\"", "\"status\""), 0) << "home, not level 4";
  fs::remove_all(dir);
}

// From a saved game on the first theme's last level: the level-end page, the claim page and the
// change page, then level 11 on the next theme. What the next run reads: the level and the theme
// moved on together, the level's 15 gems once. At the default window and at a phone's own size,
// where the claim page's turning picture is large on the frame.
TEST(LevelLoop, TheFirstThemesLastLevelThroughTheThemePagesToTheNextTheme) {
  for (const char* window : {"540x960", "1080x1920"}) {
    SCOPED_TRACE(window);
    const fs::path dir = FreshDataDirectory("wordwheel_theme");
    {
      engine::PrefsStore seed;
      ASSERT_TRUE(seed.Open((dir / "data" / "prefs.sqlite3").string()));
      seed.SetInt("FakeLevelNum", 10);
    }
    std::ostringstream err;
    const int code = RunScript(dir, "theme_end.script", err, window);
    ASSERT_EQ(code, 0) << err.str();

    engine::PrefsStore prefs;
    ASSERT_TRUE(prefs.Open((dir / "data" / "prefs.sqlite3").string()));
    EXPECT_EQ(prefs.GetInt("FakeLevelNum", 1), 11);
    EXPECT_EQ(prefs.GetInt("NowTheme", 1), 2);
    EXPECT_EQ(prefs.GetInt("ThemeUnlockLevel", 0), 10);
    EXPECT_EQ(prefs.GetInt("SavedGemNum", 1000), 1015);
    const fs::path events = dir / "data" / "analytics.jsonl";
    EXPECT_EQ(CountLines(events, "\"progression01\":\"Level10\"", "\"status\":\"Complete\""), 1);
    EXPECT_EQ(CountLines(events, "\"progression01\":\"Level11\"", "\"status\":\"Start\""), 1);
    fs::remove_all(dir);
  }
}

// A pre-installed build asks for consent at its first start, even with no protection time (a
// script run fills the bar at once): the script answers the dialog, then plays level 1.
TEST(LevelLoop, APreinstalledFirstStartAsksThenPlaysOnceAccepted) {
  const fs::path dir = FreshDataDirectory("wordwheel_preinstalled");
  auto setting = std::make_shared<services::Tavu::AdsInfoSetting>(*services::Tavu::TavuAdsBase::Setting());
  setting->preinstalled = true;
  setting->appOpenAdsProtectionCd = 0;
  services::Tavu::TavuAdsBase::SetSetting(setting);
  std::ostringstream err;
  const int code = RunScript(dir, "preinstalled_first_start.script", err);
  services::Tavu::TavuAdsBase::SetSetting(nullptr);
  ASSERT_EQ(code, 0) << err.str();

  engine::PrefsStore prefs;
  ASSERT_TRUE(prefs.Open((dir / "data" / "prefs.sqlite3").string()));
  EXPECT_EQ(prefs.GetInt("Consent", 0), 1);
  EXPECT_EQ(prefs.GetInt("FakeLevelNum", 1), 2);
  const fs::path events = dir / "data" / "analytics.jsonl";
  EXPECT_EQ(CountLines(events, "\"progression01\":\"Level1\"", "\"status\":\"Complete\""), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace apptest
