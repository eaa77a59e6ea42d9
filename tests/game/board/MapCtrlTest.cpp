// The board: naming and trimming of the cells, the cell size rule, crossings, the reveal and the
// boosters' questions, the hammer taps and the board's close.
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/board/MapTipCtrl.h"
#include "tests/game/board/BoardTestSupport.h"

namespace game::boardtest {
namespace {

using E = MyEventType;

// A letter counts as shown whether its own object is switched on or a found word's letter sits in
// the cell, so tests can mix both ways and still get one count.
int HiddenCount(const engine::Object& board) {
  int hidden = 0;
  for (int i = 0; i < board.childCount(); ++i) hidden += MapCtrl::IsLetterShown(board.GetChild(i)) ? 0 : 1;
  return hidden;
}

// ABCDE fills row 0 and CAT runs down column 2 from the shared C, so only "12" and "22" survive
// below the top row.
TEST_F(BoardTest, FiveByFiveBoardNamesEveryCellInRowOrderThenKeepsTheWordCells) {
  SetLevel(5, 5, {{0, 0, "ABCDE", "H", false}, {0, 2, "CAT", "V", false}});
  map->Init();
  Names all;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) all.push_back(std::to_string(r) + std::to_string(c));
  EXPECT_EQ(CellNames(), all);
  ASSERT_EQ(map->letters.size(), 25u);
  // Entries are row-major and a coordinate holds the row in x and the column in y: 7 = 1 * 5 + 2
  // gives (1, 2).
  EXPECT_EQ(map->letters[7].coordinate, engine::Vector2(1, 2));
  EXPECT_EQ(map->letters[7].img.Get(), &Cell("12"));

  Frames(2);  // 0.033 s: the grid is still whole
  EXPECT_EQ(board->childCount(), 25);
  Frames(2);  // past 0.05 s
  EXPECT_EQ(CellNames(), (Names{"00", "01", "02", "03", "04", "12", "22"}));
  EXPECT_EQ(map->letters.size(), 25u) << "entries stay after their cells are gone";
  // Entry 5 is row 1, column 0, which no word uses. Its handle reads as empty once the cell is
  // destroyed, so a walk over the entries has to test each one.
  EXPECT_FALSE(map->letters[5].img) << "cell 10 was removed";

  engine::Object& letter = Letter(Cell("12"));
  EXPECT_EQ(letter.GetComponent<engine::Text>()->text, "A");
  EXPECT_FALSE(letter.activeSelf()) << "written, still hidden";
  // The pop grows the letter from zero, so it has to rest at zero scale before it is switched on.
  EXPECT_EQ(letter.transform().localScale(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(map->totalRow, 5);
  EXPECT_EQ(map->totalColumn, 5);
}

TEST_F(BoardTest, CellsAreLaidRowByRowFromTheTopLeft) {
  SetLevel(2, 3, {{0, 0, "ABC", "H", false}, {1, 0, "DEF", "H", false}});
  map->Init();
  // One frame runs the layout but stays short of the 0.05 s cut, so the whole grid is still there
  // to measure.
  Frames(1);
  auto at = [&](const char* name) { return Cell(name).rectTransform()->anchoredPosition(); };
  EXPECT_LT(at("00").x, at("01").x);
  EXPECT_LT(at("01").x, at("02").x);
  EXPECT_FLOAT_EQ(at("02").x, at("12").x);
  EXPECT_GT(at("02").y, at("12").y) << "row 0 is above row 1";
  EXPECT_FLOAT_EQ(at("10").y, at("12").y);
}

TEST_F(BoardTest, CellSizeFollowsTheColumnCountFromFourColumns) {
  struct Case {
    int columns;
    // The sides from four columns up fit 950 / columns - 10, the board's width shared out less a
    // gap: 950 / 4 - 10 = 227.5 and 950 / 10 - 10 = 85. Three columns leave the grid's own size
    // alone.
    float side;
  } cases[] = {{4, 227.5f}, {5, 180}, {10, 85}, {3, kSceneCellSize}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    board->SetActive(false);  // the play screen closes between levels
    board->SetActive(true);
    // The three-column case runs last and does not write the size. Without this reset it would
    // read the 85 left by ten columns.
    grid->cellSize = {kSceneCellSize, kSceneCellSize};
    Build(3, c.columns, {{0, 0, "ABC", "H", false}});
    EXPECT_FLOAT_EQ(grid->cellSize.x, c.side);
    EXPECT_FLOAT_EQ(grid->cellSize.y, c.side);
  }
}

// The size lives on the grid and closing the board does not restore it, so a small board inherits
// whatever the last board of four or more columns set.
TEST_F(BoardTest, ThreeColumnsAfterFiveKeepTheFiveColumnSize) {
  Build(3, 5, {{0, 0, "ABCDE", "H", false}});
  board->SetActive(false);
  board->SetActive(true);
  Build(3, 3, {{0, 0, "ABC", "H", false}});
  EXPECT_FLOAT_EQ(grid->cellSize.x, 180);
  Frames(1);
  EXPECT_FLOAT_EQ(Cell("00").rectTransform()->rect().width, 180);
}

TEST_F(BoardTest, CrossingWordsShareOneCellAndTheLaterWordWritesLast) {
  Build(3, 3, DogGod());
  EXPECT_EQ(CellNames(), (Names{"01", "10", "11", "12", "21"}));
  EXPECT_EQ(Letter(Cell("11")).GetComponent<engine::Text>()->text, "O");

  board->SetActive(false);
  board->SetActive(true);
  // Both words cover "11": DOG writes its O there first, then GXD overwrites it with X. The order
  // of the word list decides the letter.
  Build(3, 3, {{0, 1, "DOG", "V", false}, {1, 0, "GXD", "H", false}});
  EXPECT_EQ(Letter(Cell("11")).GetComponent<engine::Text>()->text, "X");
}

TEST_F(BoardTest, AWordWithoutAKnownDirectionOrOutsideTheGridGetsNoCells) {
  engine::LogCapture log;
  // AB is ordinary, CD has a direction that is neither H nor V, and EF starts in the last column,
  // so its E lands in "22" and its F would need column 3.
  Build(3, 3, {{0, 0, "AB", "H", false}, {1, 0, "CD", "X", false}, {2, 2, "EF", "H", false}});
  EXPECT_EQ(CellNames(), (Names{"00", "01", "22"})) << "the letter past the last column is left out";
  EXPECT_TRUE(log.Contains("\"CD\" at row 1, column 0 has the direction \"X\""));
}

// The one walk from a word record to its cells, shared by the board, the strip and the boosters.
TEST_F(BoardTest, AWordsCellsFollowItsDirectionAndAnUnknownOneHasNone) {
  Build(3, 3, DogGod());
  struct Case {
    Word word;
    Names cells;  // "-" where the board has no cell
  };
  const Case cases[] = {
      {{0, 1, "DOG", "V", false}, {"01", "11", "21"}},
      {{1, 0, "GOD", "H", false}, {"10", "11", "12"}},
      {{1, 1, "OD", "H", false}, {"11", "12"}},
      {{2, 1, "GO", "H", false}, {"21", "-"}},  // no word uses cell "22"
      {{0, 1, "DOG", "v", false}, {}},
      {{0, 1, "DOG", "", false}, {}},
      {{0, 1, "DOG", "HV", false}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word.word + " " + c.word.direction);
    // A fresh capture for each case keeps a skip message from an earlier word out of the check
    // below.
    engine::LogCapture log;
    Names cells;
    // A missing cell comes back as null in its place rather than being dropped, so the index in
    // the result still matches the index of the letter. Callers must test each pointer.
    for (engine::Object* cell : map->WordCells(c.word)) cells.push_back(cell ? cell->name() : "-");
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(log.Contains("skipped"), c.cells.empty());
  }
}

TEST_F(BoardTest, TheBoardFadesInAndItsCellsPop) {
  SetLevel(3, 3, DogGod());
  map->Init();
  // Four frames are 0.067 s, just past the 0.05 s delay, so the fade and the pop have barely
  // begun.
  Frames(4);  // trimmed this frame or the one before
  EXPECT_LT(group->alpha, 0.5f);
  EXPECT_LT(Cell("11").transform().localScale().x, 0.9f);
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(Cell("11").transform().localScale().x, 1);
}

// Both buttons start off so that a change shows: Init switches the lamp on and leaves the hammer
// as it found it.
TEST_F(BoardTest, InitMakesOnlyTheHintButtonInteractable) {
  lamp->interactable = false;
  hammer->interactable = false;
  Build(3, 3, DogGod());
  EXPECT_TRUE(lamp->interactable);
  EXPECT_FALSE(hammer->interactable);
}

TEST_F(BoardTest, ShowRandomLetterRevealsAtMostOneLetterAndSwitchesTheBoostersOffWhenNoneIsLeft) {
  struct Case {
    const char* what;
    // The board has five cells, so three hidden means two are shown first: "01" by a found letter
    // and "10" by its own.
    int hiddenBefore;
    int hiddenAfter;
    bool boostersOn;
  } cases[] = {
      {"several hidden", 3, 2, true},
      {"one hidden letter left", 1, 0, false},
      {"no hidden letter", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board->SetActive(false);
    board->SetActive(true);
    Build(3, 3, DogGod());
    // Show the letters in board order, half of them by found words, until hiddenBefore remain.
    for (int i = 0; i < board->childCount() - c.hiddenBefore; ++i) {
      engine::Object& cell = board->GetChild(i);
      if (i % 2 == 0)
        MoveFoundLetterInto(cell);
      else
        Letter(cell).SetActive(true);
    }
    ASSERT_EQ(HiddenCount(*board), c.hiddenBefore);
    // Init does not touch the hammer and the previous case may have left it off, so both are
    // forced on. An off state afterwards can only come from the reveal.
    lamp->interactable = hammer->interactable = true;
    map->ShowRandomLetter();
    EXPECT_EQ(HiddenCount(*board), c.hiddenAfter);
    EXPECT_EQ(lamp->interactable, c.boostersOn);
    EXPECT_EQ(hammer->interactable, c.boostersOn);
  }
}

TEST_F(BoardTest, ShowRandomLetterPicksAmongTheHiddenLetters) {
  Build(3, 3, DogGod());
  for (const char* name : {"01", "10", "12"}) Letter(Cell(name)).SetActive(true);
  std::map<std::string, int> picked;
  for (int i = 0; i < 40; ++i) {
    // Two letters are hidden at the start of each round, and the one revealed is hidden again
    // below, so the draws all face the same choice.
    map->ShowRandomLetter();
    for (const char* name : {"11", "21"})
      if (Letter(Cell(name)).activeSelf()) {
        ++picked[name];
        Letter(Cell(name)).SetActive(false);
      }
  }
  // A draw spent on a letter already shown would leave its round uncounted and the sum under 40.
  EXPECT_EQ(picked["11"] + picked["21"], 40);
  EXPECT_GT(picked["11"], 0);
  EXPECT_GT(picked["21"], 0);
}

TEST_F(BoardTest, FindUnshowedLetterOnlyEverSwitchesTheBoostersOff) {
  Build(3, 3, DogGod());
  lamp->interactable = true;
  hammer->interactable = false;
  map->FindUnshowedLetter();
  EXPECT_TRUE(lamp->interactable) << "letters are still hidden";
  EXPECT_FALSE(hammer->interactable) << "never switched on here";

  // The found letters become children of the cells, not of the board, so the board's child count
  // holds steady during the loop.
  for (int i = 0; i < board->childCount(); ++i) MoveFoundLetterInto(board->GetChild(i));
  map->FindUnshowedLetter();
  EXPECT_FALSE(lamp->interactable);
  EXPECT_FALSE(hammer->interactable);
}

// With no cells there is no hidden letter, so an empty board is treated like a fully shown one and
// the lamp goes off.
TEST_F(BoardTest, ABoardWithoutCellsHasNothingToReveal) {
  Build(0, 0, {});
  lamp->interactable = true;
  map->ShowRandomLetter();
  EXPECT_FALSE(lamp->interactable);
}

TEST_F(BoardTest, MapButtonSwitchOpensOnlyTheHiddenCells) {
  Build(3, 3, DogGod());
  Letter(Cell("01")).SetActive(true);
  MoveFoundLetterInto(Cell("12"));
  auto enabled = [&] {
    Names on;
    for (int i = 0; i < board->childCount(); ++i)
      if (board->GetChild(i).GetComponent<MapTipCtrl>()->button()->enabled())
        on.push_back(board->GetChild(i).name());
    return on;
  };
  EXPECT_EQ(enabled(), Names{}) << "the buttons start off";
  MyEventCenter::Broadcast(E::MapButtonSwitch, true);
  // "01" shows its own letter and "12" holds a found one, so both stay shut. The rest are listed
  // in board order.
  EXPECT_EQ(enabled(), (Names{"10", "11", "21"}));
  MyEventCenter::Broadcast(E::MapButtonSwitch, false);
  EXPECT_EQ(enabled(), Names{});
}

// Writes what the hammer's cell tap broadcasts, and whether the tapped letter shows by then.
struct HammerJournal {
  Names lines;
  // Has to be set before UseHammer is broadcast, since the handler reads through it.
  engine::Ref<engine::Object> tapped;
  void UseHammer() {
    // The state is read during the broadcast, which is how the journal proves the letter was
    // switched on before the event went out.
    lines.push_back(std::string("UseHammer, letter ") + (tapped->activeSelf() ? "shown" : "hidden"));
  }
  void Switch(bool open) { lines.push_back(open ? "MapButtonSwitch(true)" : "MapButtonSwitch(false)"); }
};

TEST_F(BoardTest, AHammerTapShowsTheLetterThenUsesTheHammerThenClosesEveryCell) {
  engine::Object::Create("EventSystem").AddComponent<engine::EventSystem>();
  Build(3, 3, DogGod());
  HammerJournal journal;
  journal.tapped = Letter(Cell("21"));
  MyEventCenter::AddListener(E::UseHammer, CallBack<>::From<&HammerJournal::UseHammer>(&journal));
  MyEventCenter::Broadcast(E::MapButtonSwitch, true);
  // Added after the opening broadcast, so the journal records only the closing one.
  MyEventCenter::AddListener(E::MapButtonSwitch, CallBack<bool>::From<&HammerJournal::Switch>(&journal));

  auto tap = [&](const char* name) {
    engine::Vector3 corners[4];
    Cell(name).rectTransform()->GetWorldCorners(corners);  // an overlay canvas: design pixels
    // Corners 0 and 2 are diagonal opposites, so their average is the centre of the cell.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // A click takes a press and then a release over the same button, hence two calls at one point.
    engine::EventSystem::current()->ProcessPointer(centre, true, false);
    engine::EventSystem::current()->ProcessPointer(centre, false, true);
  };
  tap("21");
  EXPECT_EQ(journal.lines, (Names{"UseHammer, letter shown", "MapButtonSwitch(false)"}));
  tap("11");
  EXPECT_EQ(journal.lines.size(), 2u) << "every cell's button is off after the tap";
  EXPECT_FALSE(Letter(Cell("11")).activeSelf());

  // The journal is a local and the callbacks hold its address, so both must be removed before the
  // test returns.
  MyEventCenter::RemoveListener(E::UseHammer, CallBack<>::From<&HammerJournal::UseHammer>(&journal));
  MyEventCenter::RemoveListener(E::MapButtonSwitch, CallBack<bool>::From<&HammerJournal::Switch>(&journal));
}

TEST_F(BoardTest, ARevealedLetterPopsToTheCellSize) {
  struct Case {
    int columns;
    float cell;
    // The final scale is the cell size over 120: 240 / 120 = 2 and 180 / 120 = 1.5.
    float scale;
  } cases[] = {{3, 240, 2}, {5, 180, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    board->SetActive(false);
    board->SetActive(true);
    // Three columns keep this 240, while five columns replace it with 180.
    grid->cellSize = {240, 240};
    Build(1, c.columns, {{0, 0, std::string(static_cast<size_t>(c.columns), 'A'), "H", false}});
    engine::Object& letter = Letter(Cell("00"));
    letter.SetActive(true);
    // Two frames are 0.033 s, still inside the wait. The 0.25 s below covers the rest of it and
    // the pop.
    Frames(2);
    EXPECT_EQ(letter.transform().localScale().x, 0) << "waits 0.05 s";
    Seconds(0.25f);
    EXPECT_NEAR(letter.transform().localScale().x, c.scale, 1e-4);
    EXPECT_NEAR(letter.transform().localScale().z, c.scale, 1e-4);
  }
}

TEST_F(BoardTest, CloseCanvasOverLayerLowersTheFoundLettersOfEveryCell) {
  Build(3, 3, DogGod());
  engine::Object& cell = Cell("11");
  std::vector<engine::Canvas*> layers;
  // A crossing cell can hold one found letter from each of its words, so lowering just the first
  // would leave the other on top.
  for (int i = 0; i < 2; ++i) {
    engine::Object& found = engine::Object::CreateUI("Found", &cell);
    layers.push_back(&found.AddComponent<engine::Canvas>());
    layers.back()->overrideSorting = true;
  }
  MyEventCenter::Broadcast(E::CloseCanvasOverLayer);
  EXPECT_FALSE(layers[0]->overrideSorting);
  EXPECT_FALSE(layers[1]->overrideSorting);
}

// The board reads a cell's state from its shape: the template's own children, then the found
// letters moved in. A template that builds one child more or less reads as shown or hidden wrongly.
TEST_F(BoardTest, TheCellTemplateBuildsTheShapeTheBoardReads) {
  Build(3, 3, DogGod());
  engine::Object& cell = Cell("11");
  // Asserted rather than expected, because the child lookup below depends on the shape being
  // right.
  ASSERT_EQ(cell.childCount(), MapCtrl::kCellChildren);
  engine::Object& letter = cell.GetChild(MapCtrl::kLetterChild);
  EXPECT_EQ(letter.name(), "Text");
  EXPECT_EQ(cell.GetComponent<MapTipCtrl>()->tipText.Get(), &letter);
  EXPECT_FALSE(letter.activeSelf());
  EXPECT_FALSE(MapCtrl::IsLetterShown(cell)) << "a fresh cell hides its letter";

  engine::Object::CreateUI("Found", &cell);
  // The template's own letter is still off here. The extra child alone makes the cell read as
  // shown.
  EXPECT_TRUE(MapCtrl::IsLetterShown(cell)) << "a found word's letter moved in";
}

TEST_F(BoardTest, ClosingTheBoardRemovesItsCellsAndTheirListeners) {
  Build(3, 3, DogGod());
  // One listener for each of the five cells left of nine, so the cells cut away have already taken
  // theirs with them.
  EXPECT_EQ(MyEventCenter::ListenerCount(E::MapButtonSwitch), 5u);
  board->SetActive(false);
  // No frame is stepped after closing, so the cells must be gone by the time SetActive returns.
  EXPECT_EQ(board->childCount(), 0);
  EXPECT_TRUE(map->letters.empty());
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(MyEventCenter::HasEvent(E::MapButtonSwitch));
  EXPECT_FALSE(MyEventCenter::HasEvent(E::CloseCanvasOverLayer));
}

TEST_F(BoardTest, ABoardClosedWithinTheLayoutDelayStaysClosedAndEmpty) {
  SetLevel(3, 3, DogGod());
  map->Init();
  Frames(1);
  // One frame is 0.017 s, so the cut and the fade are still pending when the board closes. The
  // wait below is long enough for both to have run if closing had not cancelled them.
  board->SetActive(false);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(group->alpha, 0) << "no late fade-in of a closed board";
  // The cut switches the grid off, so a grid still enabled shows that it never ran.
  EXPECT_TRUE(grid->enabled()) << "no late cut either";

  board->SetActive(true);
  Build(2, 2, {{0, 0, "AB", "H", false}});
  EXPECT_EQ(CellNames(), (Names{"00", "01"}));
}

// Row and column are joined without padding or a separator, so row 10, column 9 reads "109". No
// engine is needed, hence a plain TEST.
TEST(MapCtrlNames, CellNamesAreRowThenColumnInDecimal) {
  EXPECT_EQ(MapCtrl::CellName(2, 1), "21");
  EXPECT_EQ(MapCtrl::CellName(0, 1), "01");
  EXPECT_EQ(MapCtrl::CellName(10, 9), "109");
}

}  // namespace
}  // namespace game::boardtest
