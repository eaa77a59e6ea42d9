// The hint, hammer and rocket boosters on the real play screen: what each use pays, the shop when
// nothing pays, hammer mode in and out, and the rocket volleys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/scenes/game/BoosterButtons.h"
#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Object.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/MapCtrl.h"
#include "game/boosters/HammerProp.h"
#include "game/boosters/LampPropCtrl.h"
#include "game/boosters/RocketCtrl.h"
#include "game/boosters/RocketPropCtrl.h"
#include "game/economy/TagIDs.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/UIManager.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

constexpr const char* kHint = "Play/PlayCanvas/HintButton";
constexpr const char* kHammer = "Play/PlayCanvas/HammerButton";
constexpr const char* kMask = "Play/PlayCanvas/HammerMask";
constexpr const char* kMaskClose = "Play/PlayCanvas/HammerMask/CloseButton";
constexpr const char* kRocketControl = "Play/PlayCanvas/RocketProp";

using game::TagIDs;

// A test names just the stocks it cares about. The defaults equal the fallbacks the tests pass to
// Pref for these keys (2, 2, 10 and 1000), so a key that was never written reads like an untouched
// stock.
struct Stocks {
  int hints = 2, hammers = 2, rockets = 10, gems = 1000;
};

// Tests act through taps or direct calls on the game's singletons, then read the outcome from the
// stored values, the object tree and the labels. Some open the scene several times in one test, so
// the helpers look objects up at each call and keep no references between calls.
class Boosters : public GameSceneTest {
 protected:
  // Opens the play screen on a level with these stocks; the board is laid out when it returns.
  void Open(int level, Stocks s) {
    // The values must be stored before the scene loads, so that the level and its boosters start
    // from them.
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, level);
    engine::Prefs::SetInt(TagIDs::HintPropTimes, s.hints);
    engine::Prefs::SetInt(TagIDs::HammerPropTimes, s.hammers);
    engine::Prefs::SetInt(TagIDs::RocketPropTimes, s.rockets);
    engine::Prefs::SetInt(TagIDs::SavedGemNum, s.gems);
    LoadGameSceneInPlay();
  }
  // As Open, but returns 0.1 s after the play screen opened (the volley starts at 0.5 s).
  void OpenAtStart(int level, Stocks s) {
    // Of the stocks only the rockets are written here; the other fields of s have no effect on
    // this path.
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, level);
    engine::Prefs::SetInt(TagIDs::RocketPropTimes, s.rockets);
    LoadGameScene();
    Frames(1);
    Tap("Canvas/StartPanel/PlayButton");
    // The wait ends at the first frame in which the board is active and has cells. It is bounded
    // at 120 frames and does not fail by itself, so a board that never appears shows up in the
    // caller's checks.
    for (int i = 0; i < 120 && !(Board().activeInHierarchy() && Board().childCount() > 0); ++i) Frames(1);
    Seconds(0.1f);
  }
  // Throwing makes a wrong path fail the test with that path in the message instead of crashing on
  // a null pointer. Inactive objects are found as well, which the checks that the mask is off rely
  // on.
  static engine::Object& At(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    if (!o) throw std::runtime_error("nothing at " + path);
    return *o;
  }
  static engine::Object& Board() { return At("Play/PlayCanvas/Board"); }
  static game::MapCtrl& Map() { return *Board().GetComponent<game::MapCtrl>(); }
  // Counts direct children of the board only. Cells lifted over the mask in hammer mode have left
  // the board and are not counted until they return.
  static int Shown() {
    int shown = 0;
    for (int i = 0; i < Board().childCount(); ++i) shown += game::MapCtrl::IsLetterShown(Board().GetChild(i));
    return shown;
  }
  static int Pref(const char* key, int fallback) { return engine::Prefs::GetInt(key, fallback); }
  static bool ShopOpen() { return game::UIManager::Instance->shopPanel->activeSelf(); }
  static std::string Count(const char* button) {
    return At(std::string(button) + "/Badge/Num").GetComponent<engine::Text>()->text;
  }
  // A flying rocket is a direct child of the canvas, so the board's cells need not be searched.
  static int Rockets() {
    int n = 0;
    engine::Object& canvas = At("Play/PlayCanvas");
    for (int i = 0; i < canvas.childCount(); ++i)
      n += canvas.GetChild(i).GetComponent<game::RocketCtrl>() ? 1 : 0;
    return n;
  }
};

TEST_F(Boosters, AHintOnItsFirstLevelRevealsOneLetterAndTakesOneHint) {
  Open(app::kHintShowLevel, {});
  ASSERT_EQ(Shown(), 0);
  EXPECT_EQ(At(kHint).transform().localScale().x, 1) << "the hint's first level";
  EXPECT_EQ(At(kHammer).transform().localScale().x, 0) << "the hammer waits for its own level";
  EXPECT_EQ(At(kRocketControl).transform().localScale().x, 0);
  EXPECT_EQ(Count(kHint), "2");
  Tap(kHint);
  Seconds(0.5f);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Pref(TagIDs::HintPropTimes, 2), 1);
  EXPECT_EQ(Pref(TagIDs::SavedGemNum, 1000), 1000);
  EXPECT_EQ(Count(kHint), "1");
  EXPECT_FALSE(ShopOpen());
}

// What a tap on either button pays, by stock and balance against the button's price.
TEST_F(Boosters, EachUsePaysStockFirstThenThePriceAndOpensTheShopWhenNeitherCovers) {
  struct Case {
    const char* name;
    int stock;
    int gemsOverPrice;  // the balance, as the price plus this (-1: one gem short)
    bool zeroGems;      // or no gems at all
    int stockAfter;
    // How many times the price is taken, 0 or 1, not an amount. For the hammer at exactly the
    // price, 50 - 1 * 50 leaves 0 gems.
    int gemsPaid;
    bool used;
  } cases[] = {
      {"last item of stock", 1, 0, true, 0, 0, true},
      {"stock with no gems", 3, 0, true, 2, 0, true},
      {"no stock, exactly the price", 0, 0, false, 0, 1, true},
      {"no stock, a gem short", 0, -1, false, 0, 0, false},
  };
  for (const char* button : {kHint, kHammer}) {
    // Compares addresses, not text. It works because the loop copies the constants' own pointers;
    // a path built at run time would not match.
    const bool hammer = button == kHammer;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(button) + ": " + c.name);
      const int price = hammer ? 50 : 30;
      // One gem short means 29 gems for the hint and 49 for the hammer.
      const int gems = c.zeroGems ? 0 : price + c.gemsOverPrice;
      Stocks s;
      (hammer ? s.hammers : s.hints) = c.stock;
      s.gems = gems;
      Open(app::kHammerShowLevel, s);  // both buttons shown, no rockets yet
      // The expected balances rest on the literal prices above, so a changed price stops the test
      // here instead of surfacing later as a wrong balance.
      ASSERT_EQ(hammer ? game::HammerProp::Instance->price : game::LampPropCtrl::Instance->price, price);
      Tap(button);
      // The hint is used and paid for by the button tap alone. The hammer takes two steps: the
      // button opens the mask, and the tap on a cell pays. When neither stock nor gems cover the
      // use, the mask stays closed and there is no cell to tap.
      if (hammer && c.used) {
        EXPECT_TRUE(At(kMask).activeSelf());
        EXPECT_EQ(Pref(TagIDs::SavedGemNum, 1000), gems) << "nothing is paid before a cell is tapped";
        ASSERT_FALSE(game::HammerProp::Instance->highlightLetter.empty());
        // In hammer mode the lifted cells are children of the mask, so the path starts there and
        // not at the board.
        Tap(std::string(kMask) + "/" + game::HammerProp::Instance->highlightLetter.front()->name());
      }
      Seconds(0.6f);
      EXPECT_EQ(Shown(), c.used ? 1 : 0);
      EXPECT_EQ(Pref(hammer ? TagIDs::HammerPropTimes : TagIDs::HintPropTimes, 2), c.stockAfter);
      EXPECT_EQ(Pref(TagIDs::SavedGemNum, 1000), gems - c.gemsPaid * price);
      EXPECT_EQ(ShopOpen(), !c.used);
      EXPECT_FALSE(At(kMask).activeSelf());
      // An empty stock shows the price tag in place of the badge, the icon smaller and raised.
      const bool empty = c.stockAfter == 0;
      EXPECT_EQ(At(std::string(button) + "/Badge").activeSelf(), !empty);
      EXPECT_EQ(At(std::string(button) + "/Face/Price").activeSelf(), empty);
      engine::Object& icon = At(std::string(button) + "/Face/Icon");
      EXPECT_FLOAT_EQ(icon.transform().localScale().x, empty ? 0.8f : 1.0f);
      EXPECT_FLOAT_EQ(icon.rectTransform()->anchoredPosition().y, empty ? 20.0f : 0.0f);
    }
  }
}

TEST_F(Boosters, ATapOnTheFirstLevelClosesTheTutorialWhateverFollows) {
  std::vector<std::string> closed;
  struct Listener {
    std::vector<std::string>* closed;
    void OnClose(std::string name) { closed->push_back(name); }
  };
  for (int level : {1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    closed.clear();
    Open(level, {.hints = 0, .hammers = 0, .gems = 0});  // the shop opens for both
    Listener listener{&closed};
    // The callback points at a local object, so it has to be removed before the end of this round.
    // It is added after Open, so nothing raised while the scene loads is recorded.
    auto cb = game::CallBack<std::string>::From<&Listener::OnClose>(&listener);
    game::MyEventCenter::AddListener(game::MyEventType::CloseGuide, cb);
    // Called directly, since a button is still hidden on the levels before its own and could not
    // be tapped there.
    game::LampPropCtrl::Instance->UseLampProp();
    game::HammerProp::Instance->UseHammerProp();
    game::MyEventCenter::RemoveListener(game::MyEventType::CloseGuide, cb);
    // Stays empty on levels that introduce neither booster. On a matching level the name must
    // arrive exactly once, even though the use itself only opens the shop.
    std::vector<std::string> expected;
    if (level == app::kHintShowLevel) expected = {"Hint"};
    if (level == app::kHammerShowLevel) expected = {"Hammer"};
    EXPECT_EQ(closed, expected);
  }
}

TEST_F(Boosters, HammerModeLiftsTheHiddenCellsAndTheCloseButtonLeavesWithoutPaying) {
  Open(app::kHammerShowLevel, {});
  // Read before the tap, because hammer mode empties the board.
  const int cells = Board().childCount();
  Tap(kHammer);
  EXPECT_TRUE(At(kMask).activeSelf());
  EXPECT_EQ(At(kHammer).transform().localScale().x, 0);
  EXPECT_EQ(Board().childCount(), 0) << "every hidden cell stands over the mask";
  EXPECT_EQ(static_cast<int>(game::HammerProp::Instance->highlightLetter.size()), cells);
  Tap("Play/PlayCanvas/Board");  // a tap on the dark layer reveals nothing
  Tap(kMaskClose);
  Seconds(0.3f);
  EXPECT_FALSE(At(kMask).activeSelf());
  EXPECT_EQ(At(kHammer).transform().localScale().x, 1);
  EXPECT_EQ(Board().childCount(), cells) << "the cells are back on the board";
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Pref(TagIDs::HammerPropTimes, 2), 2);
  for (int i = 0; i < Board().childCount(); ++i)
    EXPECT_FALSE(Board().GetChild(i).GetComponent<engine::Button>()->enabled()) << "no cell stays tappable";
}

// The shop opened and closed in hammer mode (the gem counter stays on screen) leaves swiping off
// until the hammer mode ends.
TEST_F(Boosters, APageClosedInHammerModeLeavesSwipingOffUntilTheModeEnds) {
  Open(app::kHammerShowLevel, {});
  Tap(kHammer);
  ASSERT_TRUE(At(kMask).activeSelf());
  game::UIManager::Instance->OpenShopPanel();
  Seconds(0.6f);
  Tap("Canvas/ShopPanel/Header/CloseButton");
  Seconds(0.5f);
  ASSERT_FALSE(At("Canvas/ShopPanel").activeSelf());
  EXPECT_FALSE(game::DrawLine::Instance->_canTouch) << "still in hammer mode";
  Tap(kMaskClose);
  Seconds(0.3f);
  EXPECT_TRUE(game::DrawLine::Instance->_canTouch);
}

TEST_F(Boosters, ClosingThePlayScreenInHammerModePaysNothingAndLeavesNoCellForTheNextLevel) {
  Open(app::kHammerShowLevel, {});
  const int cells = Board().childCount();
  Tap(kHammer);
  game::UIManager::Instance->ClosePlayPanel();
  Frames(1);
  EXPECT_EQ(Pref(TagIDs::HammerPropTimes, 2), 2);
  game::UIManager::Instance->OpenPlayPanel();
  Seconds(0.3f);
  EXPECT_FALSE(At(kMask).activeSelf());
  EXPECT_EQ(At(kMask).childCount(), 1) << "only the close button";
  EXPECT_EQ(At(kHammer).transform().localScale().x, 1);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Board().childCount(), cells) << "the same level again, with its own cells only";
  // Cells of one board have distinct names, so a leftover cell would repeat one: 9 cells with one
  // name twice would give a set of 8.
  std::set<std::string> names;
  for (int i = 0; i < Board().childCount(); ++i) names.insert(Board().GetChild(i).name());
  EXPECT_EQ(names.size(), static_cast<size_t>(Board().childCount())) << "no cell of the last board came back";
}

TEST_F(Boosters, AHammerTapOnACellShownMeanwhileIsNotPaidFor) {
  Open(app::kHammerShowLevel, {});
  Tap(kHammer);
  engine::Object& cell = *game::HammerProp::Instance->highlightLetter.front();
  cell.GetChild(game::MapCtrl::kLetterChild).SetActive(true);  // a rocket landed there
  Tap(std::string(kMask) + "/" + cell.name());
  EXPECT_TRUE(At(kMask).activeSelf()) << "still choosing";
  EXPECT_EQ(Pref(TagIDs::HammerPropTimes, 2), 2);
  // Taken after the refused tap, so the list must still hold cells to choose from. The first and
  // last differ only if at least two were hidden, which the next check makes sure of.
  engine::Object& other = *game::HammerProp::Instance->highlightLetter.back();
  ASSERT_NE(&other, &cell);
  Tap(std::string(kMask) + "/" + other.name());
  EXPECT_FALSE(At(kMask).activeSelf());
  EXPECT_EQ(Pref(TagIDs::HammerPropTimes, 2), 1);
}

TEST_F(Boosters, AHintInTheBoardsFirstFrameRevealsALetterCell) {
  // The revealed cell depends on the random state. With one seed the hint could land on a kept
  // cell by luck, so several are tried.
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 1);
    engine::Prefs::SetInt(TagIDs::HintPropTimes, 2);
    LoadGameScene();
    Frames(1);
    Tap("Canvas/StartPanel/PlayButton");
    // Unlike OpenAtStart, nothing is waited for after this loop: a pause here would let the board
    // be cut down and the test would miss the frame it is about.
    for (int i = 0; i < 120 && !(game::LampPropCtrl::Instance && Board().activeInHierarchy() &&
                                 Board().childCount() > 0);
         ++i)
      Frames(1);
    ASSERT_EQ(Board().childCount(), 9) << "the whole 3 x 3 grid, before it is cut down to the words";
    game::LampPropCtrl::Instance->UseLampProp();
    Seconds(0.3f);
    // A letter revealed on a cell that is then dropped would leave 0 shown, with the hint already
    // paid.
    EXPECT_EQ(Shown(), 1) << "the letter revealed is on a cell the board keeps";
    EXPECT_EQ(Pref(TagIDs::HintPropTimes, 2), 1);
  }
}

TEST_F(Boosters, WhileAFoundWordsLettersFlyBothButtonsIgnoreTaps) {
  Open(app::kHammerShowLevel, {});
  const std::string word = game::LevelMessage::Instance->wordInfos.front().word;
  SpellWord(word);
  // A fatal check inside a helper returns only from that helper, so the test has to stop itself if
  // the word was not spelled.
  if (HasFatalFailure()) return;
  Frames(2);
  for (const char* button : {kHint, kHammer})
    EXPECT_FALSE(At(button).GetComponent<engine::Button>()->enabled()) << button << " while the letters fly";
  Tap(kHint);
  Seconds(2);
  EXPECT_EQ(Pref(TagIDs::HintPropTimes, 2), 2) << "the tap in flight was ignored";
  for (const char* button : {kHint, kHammer})
    EXPECT_TRUE(At(button).GetComponent<engine::Button>()->enabled()) << button << " after the flight";
}

// Rockets: volley sizes by level and stock, and what is left afterwards.
TEST_F(Boosters, TheVolleyFollowsTheLevelAndTheStock) {
  struct Case {
    int level;
    int stock;
    int rockets;
    int stockAfter;
  } cases[] = {{5, 10, 2, 8}, {5, 1, 1, 0}, {5, 0, 0, 0}, {4, 10, 0, 10}, {3, 10, 0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", stock " << c.stock);
    OpenAtStart(c.level, {.rockets = c.stock});
    // With the 0.1 s already spent in OpenAtStart this is 0.55 s after opening, just past the
    // volley's start at 0.5 s and before the rockets land.
    Seconds(0.45f);  // past the launch
    EXPECT_EQ(Rockets(), c.rockets);
    EXPECT_EQ(Pref(TagIDs::RocketPropTimes, 10), c.stockAfter);
    EXPECT_EQ(At(kRocketControl + std::string("/Badge/Num")).GetComponent<engine::Text>()->text,
              std::to_string(c.stockAfter));
    Seconds(2);
    EXPECT_EQ(Rockets(), 0) << "each rocket is gone once it lands";
    // Two rockets on one cell would show 1 letter, not 2.
    EXPECT_EQ(Shown(), c.rockets) << "each rocket opened a different cell";
    if (c.rockets > 0) {
      EXPECT_FLOAT_EQ(At(kRocketControl).rectTransform()->anchoredPosition().x, 150) << "slid out";
    }
  }
}

TEST_F(Boosters, TheTutorialButtonLaunchesFourRocketsOnceOnTheRocketsFirstLevel) {
  ASSERT_TRUE(engine::Prefs::Open(engine::Paths::persistentDataPath()));  // commits reach a file
  OpenAtStart(app::kRocketShowLevel, {});
  Seconds(1);
  EXPECT_EQ(Rockets(), 0) << "the volley waits for the tutorial";
  game::RocketPropCtrl& control = *At(kRocketControl).GetComponent<game::RocketPropCtrl>();
  int commits = 0;
  // The observer refers to a local counter, so it is cleared right after the two calls and before
  // the counter goes out of scope.
  engine::Prefs::Store().SetCommitObserver([&] { ++commits; });
  control.UseRocketProp();
  // The second call must do nothing: another volley would leave 2 rockets in stock instead of 6
  // and add a commit.
  control.UseRocketProp();
  engine::Prefs::Store().SetCommitObserver(nullptr);
  EXPECT_EQ(commits, 1) << "a stop in the volley leaves the stock before it or after it";
  EXPECT_EQ(Rockets(), 4);
  EXPECT_EQ(Pref(TagIDs::RocketPropTimes, 10), 6);
  Seconds(0.5f);
  // In flight, a rocket adds no child to its cell: the cell's letter still counts as hidden.
  EXPECT_EQ(Map().CountUnshowedLetters() + Shown(), Board().childCount());
  for (int i = 0; i < Board().childCount(); ++i) EXPECT_LE(Board().GetChild(i).childCount(), 3);
  Seconds(2);
  // A board with fewer than four cells can show no more letters than it has.
  EXPECT_EQ(Shown(), std::min(4, Board().childCount()));
}

TEST_F(Boosters, ClosingThePlayScreenCancelsTheVolley) {
  struct Case {
    float closeAfter;  // seconds after the screen opened (the volley starts at 0.5 s)
    int stockLeft;
  } cases[] = {{0.1f, 10}, {0.6f, 8}, {1.0f, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closeAfter);
    OpenAtStart(app::kRocketShowLevel + 1, {});
    // OpenAtStart has already used 0.1 s, so closing at 0.6 s means waiting 0.5 s more.
    Seconds(c.closeAfter - 0.1f);
    game::UIManager::Instance->ClosePlayPanel();
    // Long enough for a volley that was not cancelled to launch while the screen is closed.
    Seconds(2);
    EXPECT_EQ(Rockets(), 0);
    EXPECT_EQ(Pref(TagIDs::RocketPropTimes, 10), c.stockLeft);
    game::UIManager::Instance->OpenPlayPanel();
    Seconds(0.6f);
    EXPECT_EQ(Rockets(), 2) << "one volley of the new opening, none left over";
    EXPECT_EQ(Pref(TagIDs::RocketPropTimes, 10), c.stockLeft - 2);
    Seconds(2);
    EXPECT_EQ(Shown(), 2);
  }
}

TEST_F(Boosters, AVolleyOnAnEmptiedBoardLaunchesNothing) {
  OpenAtStart(app::kRocketShowLevel + 1, {});
  engine::Object& board = Board();
  // Runs from the last child down, since each removal shifts the indices of the children after it.
  for (int i = board.childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(&board.GetChild(i));
  Seconds(2);
  EXPECT_EQ(Rockets(), 0);
  // With no cell to aim at, the stock is not charged either.
  EXPECT_EQ(Pref(TagIDs::RocketPropTimes, 10), 10);
}

}  // namespace
}  // namespace apptest
