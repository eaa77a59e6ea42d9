// Progress and rewards reach the preferences file together or not at all. A stop can come at any
// moment: after any commit (a kill), or on any page of a level end (the window closed). What the
// next start then finds, once it has repaired an interrupted level end, is always the state before
// a step or after it, and nothing is paid twice.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/DateTime.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsTransaction.h"
#include "game/economy/TagIDs.h"
#include "game/gift/TimingGiftManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/levelend/LevelEndRecord.h"
#include "game/theme/ThemeMessage.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using game::TimingGiftManager;

constexpr std::int64_t kTenOClock = 1767261600000;  // a fixed clock for the timed gift
constexpr const char* kGiftButton = "Canvas/PlayPanel/RightPart/TimingGiftButton";
constexpr const char* kGiftClaim = "Canvas/TimingGiftPage/Root/Card/ClaimButton";
constexpr const char* kBonusButton = "Canvas/PlayPanel/LeftPart/OtherWordButton";
constexpr const char* kBonusCollect = "Canvas/OtherWordsPanel/Bg/CollectButton";
constexpr const char* kBonusClose = "Canvas/OtherWordsPanel/Bg/CloseButton";
constexpr const char* kHintPack = "Canvas/ShopPanel/Container/HintPackRow/HintPack";
constexpr const char* kShopClose = "Canvas/ShopPanel/Header/CloseButton";
constexpr const char* kHint = "Play/PlayCanvas/HintButton";
constexpr const char* kPerfectRoot = "Canvas/PerfectPanel";
constexpr const char* kCollect = "Canvas/PerfectPanel/Page/CollectButton";
constexpr const char* kEndPage = "Canvas/EndPanel/Page";
constexpr const char* kNext = "Canvas/EndPanel/Page/NextLevelButton";
constexpr const char* kThemeClaimPage = "Canvas/EndPanel/Page/ThemeClaim";
constexpr const char* kThemeClaim = "Canvas/EndPanel/Page/ThemeClaim/ClaimButton";
constexpr const char* kThemeChangePage = "Canvas/EndPanel/ThemeChange";
constexpr const char* kContinue = "Canvas/EndPanel/ThemeChange/ContinueButton";
constexpr const char* kWrongWordOfLevel10 = "WOT";

// What the player owns and where they are.
struct Holdings {
  int level, theme, gems, hints, hammers, gifts;
  int bonus, goal;  // bonus-word gems gathered towards the goal
  bool operator==(const Holdings&) const = default;
};
void PrintTo(const Holdings& h, std::ostream* out) {
  *out << "level " << h.level << ", theme " << h.theme << ", " << h.gems << " gems, " << h.hints << " hints, "
       << h.hammers << " hammers, " << h.gifts << " gifts, bonus " << h.bonus << "/" << h.goal;
}

Holdings Stored() {
  using engine::Prefs;
  return {Prefs::GetInt(game::LevelManager::kFakeLevelNumKey, 1), Prefs::GetInt(game::ThemeMessage::kNowThemeKey, 1),
          Prefs::GetInt(game::TagIDs::SavedGemNum, 1000),        Prefs::GetInt(game::TagIDs::HintPropTimes, 2),
          Prefs::GetInt(game::TagIDs::HammerPropTimes, 2),       Prefs::GetInt(TimingGiftManager::TimingGiftNumKey, 0),
          Prefs::GetInt(game::TagIDs::CollectedOtherWordGem, 0), Prefs::GetInt(game::TagIDs::CollectedOtherWordTotalGem, 5)};
}

// What the next start of the game finds in a copy of the file: it repairs an interrupted level end
// first, as the game scene does before anything reads the level.
Holdings AtTheNextStart(const std::string& copy) {
  engine::Prefs::Close();
  EXPECT_TRUE(engine::Prefs::OpenFile(copy)) << copy;
  game::LevelEndRecord::Resume();
  const Holdings found = Stored();
  engine::Prefs::Close();
  return found;
}

class ValueSteps : public GameSceneTest {
 protected:
  ValueSteps() {
    UseNullRenderer();
    engine::DateTime::SetLocalOffsetMinutes(0);
    engine::DateTime::SetNowProvider([] { return kTenOClock; });
    EXPECT_TRUE(engine::Prefs::Open(engine::Paths::persistentDataPath()));
  }
  ~ValueSteps() override {
    engine::Prefs::Store().SetCommitObserver(nullptr);
    engine::DateTime::SetNowProvider(nullptr);
    engine::DateTime::ClearLocalOffset();
  }

  // A consistent copy of what the file holds now, as another program would take it.
  std::string Copy() {
    const std::string db = engine::Paths::persistentDataPath() + "/" + engine::Prefs::kFileName;
    fs::create_directories(copies_);
    const std::string copy = (copies_ / ("copy" + std::to_string(copies.size()) + ".sqlite3")).string();
    sqlite3* reader = nullptr;
    EXPECT_EQ(sqlite3_open_v2(db.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::string sql = "VACUUM INTO '" + copy + "'";
    EXPECT_EQ(sqlite3_exec(reader, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(reader);
    sqlite3_close(reader);
    copies.push_back(copy);
    return copy;
  }
  void CopyAtEveryCommit() {
    engine::Prefs::Store().SetCommitObserver([this] { Copy(); });
  }

  static bool On(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  void WaitFor(const std::string& path) {
    for (int i = 0; i < 900 && !On(path); ++i) Frames(1);
    ASSERT_TRUE(On(path)) << path;
  }
  // Every board word of the open level; first one wrong word when `wrong` is given.
  void PlayTheLevel(const char* wrong = nullptr) {
    WaitFor("Play");
    if (wrong) {
      SpellWord(wrong);
      Seconds(1);
    }
    SpellEveryWord(0.2f);
  }

  std::vector<std::string> copies;

 private:
  fs::path copies_ = fs::path(engine::Paths::persistentDataPath()) / "copies";
};

// One session that claims a gift, collects bonus gems, buys a pack, uses a hint, ends a theme and
// clears a level perfectly, with a copy of the file taken at every commit: each copy, at the next
// start, is one of the states between the steps, in order, and every step reached the file.
TEST_F(ValueSteps, AStopAtAnyCommitLeavesTheStateBeforeOrAfterEachStep) {
  {
    const engine::PrefsTransaction start;
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 10);  // the first theme's last level
    engine::Prefs::SetInt(game::TagIDs::SavedGemNum, 1000);
    engine::Prefs::SetInt(game::TagIDs::HintPropTimes, 2);
    engine::Prefs::SetInt(game::TagIDs::HammerPropTimes, 2);
    engine::Prefs::SetInt(game::TagIDs::FirstUsedOtherWords, 1);    // the bonus button shown
    engine::Prefs::SetInt(game::TagIDs::CollectedOtherWordGem, 5);  // the bonus goal reached
    engine::Prefs::SetInt(game::TagIDs::CollectedOtherWordTotalGem, 5);
    engine::Prefs::SetInt(TimingGiftManager::TimingGiftNumKey, 1);  // ready: its countdown ran out
    engine::Prefs::SetFloat(TimingGiftManager::TimingGiftLastTimeKey, 0);
    engine::Prefs::SetString(TimingGiftManager::TimeKey,
                             engine::DateTime::FromUnixMs(kTenOClock - 1000000, false).ToIso8601Utc());
  }
  const Holdings steps[] = {
      {10, 1, 1000, 2, 2, 1, 5, 5},   // the start
      {10, 1, 1030, 3, 2, 0, 5, 5},   // the timed gift claimed: 30 gems and a hint
      {10, 1, 1035, 3, 2, 0, 0, 10},  // the bonus gems collected: 5, and the next goal
      {10, 1, 735, 8, 2, 0, 0, 10},   // the hint pack bought: 300 gems for 5 hints
      {10, 1, 735, 7, 2, 0, 0, 10},   // a hint used
      {11, 2, 750, 7, 2, 0, 0, 10},   // level 10 and its theme done: the next theme, 15 gems
      {12, 2, 785, 7, 3, 1, 0, 10},   // level 11 cleared perfectly: 20 gems, a hammer, a gift, 15 gems
  };
  ASSERT_EQ(Stored(), steps[0]);
  CopyAtEveryCommit();

  LoadGameSceneInPlay();
  WaitFor(kGiftButton);
  Tap(kGiftButton);
  Seconds(1.3f);
  Tap(kGiftClaim);
  Seconds(1);
  EXPECT_EQ(Stored(), steps[1]);

  Tap(kBonusButton);
  Seconds(0.5f);
  Tap(kBonusCollect);
  Seconds(1);
  Tap(kBonusClose);
  Seconds(0.5f);
  EXPECT_EQ(Stored(), steps[2]);

  Tap("Canvas/GemManager");
  Seconds(0.6f);
  Tap(kHintPack);
  Seconds(2);
  Tap(kShopClose);
  Seconds(0.6f);
  EXPECT_EQ(Stored(), steps[3]);

  WaitFor("Play");
  Tap(kHint);
  Seconds(1);
  EXPECT_EQ(Stored(), steps[4]);

  PlayTheLevel(kWrongWordOfLevel10);
  if (HasFatalFailure()) return;
  WaitFor(kThemeClaimPage);
  Seconds(2);
  Tap(kThemeClaim);
  WaitFor(kThemeChangePage);
  Seconds(1);
  Tap(kContinue);
  Seconds(1);
  EXPECT_EQ(Stored(), steps[5]);

  PlayTheLevel();
  if (HasFatalFailure()) return;
  WaitFor(kCollect);
  Tap(kCollect);
  WaitFor(kEndPage);
  Seconds(3);  // the page's buttons grow in after the bar
  Tap(kNext);
  Seconds(1);
  EXPECT_EQ(Stored(), steps[6]);

  engine::Prefs::Store().SetCommitObserver(nullptr);
  ASSERT_GT(copies.size(), 5u);
  size_t reached = 0;
  for (size_t i = 0; i < copies.size(); ++i) {
    const Holdings found = AtTheNextStart(copies[i]);
    size_t step = reached;
    while (step < std::size(steps) && !(steps[step] == found)) ++step;
    ASSERT_LT(step, std::size(steps)) << "commit " << i + 1 << " of " << copies.size()
                                      << " leaves a state between steps: " << ::testing::PrintToString(found);
    reached = step;
  }
  EXPECT_EQ(reached, std::size(steps) - 1) << "the last step reached the file";
}

// The game's start finishes a level end that a stop interrupted, before the level is shown; a
// note left for another level pays nothing.
TEST_F(ValueSteps, TheStartFinishesAnInterruptedLevelEndOnce) {
  struct Case {
    const char* what;
    int noted;
    int level, gems;  // found at the start
  } cases[] = {{"the stored level's end under way", 11, 12, 1015}, {"a note of an older level", 9, 11, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 11);
    engine::Prefs::SetInt(game::LevelEndRecord::kKey, c.noted);
    LoadGameScene();
    Frames(1);
    EXPECT_EQ(game::LevelManager::Instance->FakeLevelNum(), c.level);
    EXPECT_EQ(engine::Prefs::GetInt(game::TagIDs::SavedGemNum, 1000), c.gems);
    EXPECT_FALSE(engine::Prefs::HasKey(game::LevelEndRecord::kKey));
  }
}

// The game closed on one page of a level end: the next start finds the level end not begun (and
// replays the level, paying once) or done (rewards once, the level's 15 gems, the next level).
enum class Page { Banner, RewardsLanded, EndPage, ThemeClaim, ThemeChange };

struct ClosedOn {
  const char* name;
  int level;          // 10 ends the first theme
  const char* wrong;  // a wrong word first (no perfect clearance), or none
  Page page;
  bool done;  // what the next start finds: the level end done, or not begun
};

void PrintTo(const ClosedOn& c, std::ostream* out) { *out << c.name; }

class ValueStepsClosed : public ValueSteps, public ::testing::WithParamInterface<ClosedOn> {
 protected:
  void GoTo(Page page) {
    if (!GetParam().wrong) {
      WaitFor(kCollect);
      if (page == Page::Banner) return;
      Tap(kCollect);
      Seconds(2.2f);  // the row grows 1 s, the flights take 1 s
      if (page == Page::RewardsLanded) return;
    }
    WaitFor(kEndPage);
    if (page == Page::EndPage) return Seconds(3);  // the bar, the buttons
    WaitFor(kThemeClaimPage);
    if (page == Page::ThemeClaim) return;
    Seconds(2);
    Tap(kThemeClaim);
    WaitFor(kThemeChangePage);
  }
};

TEST_P(ValueStepsClosed, ClosingOnAnyPageOfALevelEndPaysNothingTwice) {
  const ClosedOn& c = GetParam();
  engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, c.level);
  if (c.level > 10) {  // in the second theme
    engine::Prefs::SetInt(game::ThemeMessage::kNowThemeKey, 2);
    engine::Prefs::SetInt(game::ThemeMessage::kThemeUnlockLevelKey, 10);
  }
  const Holdings before = Stored();
  Holdings after = before;
  after.level = c.level + 1;
  const bool perfect = c.wrong == nullptr;
  after.gems += 15 + (perfect ? 20 : 0);
  after.hammers += perfect ? 1 : 0;
  after.gifts += perfect ? 1 : 0;
  after.theme += c.level == 10 ? 1 : 0;

  LoadGameSceneInPlay();
  PlayTheLevel(c.wrong);
  if (HasFatalFailure()) return;
  GoTo(c.page);
  if (HasFatalFailure()) return;
  // Closed as the window's close does: the quit notice, the last save.
  engine.SendApplicationQuit();
  engine::Prefs::Save();
  EXPECT_EQ(AtTheNextStart(Copy()), c.done ? after : before);
}

INSTANTIATE_TEST_SUITE_P(Pages, ValueStepsClosed,
                         ::testing::Values(ClosedOn{"PerfectBanner", 11, nullptr, Page::Banner, false},
                                           ClosedOn{"PerfectRewardsLanded", 11, nullptr, Page::RewardsLanded, true},
                                           ClosedOn{"LevelEndAfterAPerfectClearance", 11, nullptr, Page::EndPage, true},
                                           ClosedOn{"LevelEnd", 11, "DD", Page::EndPage, false},
                                           ClosedOn{"ThemeClaim", 10, kWrongWordOfLevel10, Page::ThemeClaim, false},
                                           ClosedOn{"ThemeClaimAfterAPerfectClearance", 10, nullptr, Page::ThemeClaim, true},
                                           ClosedOn{"ThemeChange", 10, kWrongWordOfLevel10, Page::ThemeChange, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apptest
