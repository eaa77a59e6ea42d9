// The game scene end to end: its objects and scene values, the play screen opening on the current
// level, a board word of level 1 swiped through injected input, and what the headless renderer
// draws.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/MapCtrl.h"
#include "game/board/MapTipCtrl.h"
#include "game/board/TextSize.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/theme/ThemeMessage.h"
#include "game/wheel/Circle.h"
#include "game/wheel/SmallCircle.h"
#include "game/words/WordManager.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using Names = std::vector<std::string>;

// Names come back in child order and include inactive children: a cell's switched-off "Text" child
// is still expected in the list. Comparing against a list therefore checks the order as well as
// the members.
Names ChildNames(const engine::Object& o) {
  Names out;
  for (int i = 0; i < o.childCount(); ++i) out.push_back(o.GetChild(i).name());
  return out;
}

// Throws instead of returning null, so callers can chain straight onto the reference. A wrong path
// ends the test with an exception that carries the path, which GoogleTest reports as a failure.
engine::Object& Find(const char* path) {
  engine::Object* o = engine::Object::Find(path);
  if (!o) throw std::runtime_error(std::string("no object ") + path);
  return *o;
}

class GameScene : public GameSceneTest {};

// What it draws, at each phone size.
class GameSceneOnPhones : public ScreenSizes<GameScene> {};
// Every TEST_P of this fixture runs once for each entry of kPhoneScreens.
INSTANTIATE_TEST_SUITE_P(Screens, GameSceneOnPhones, ::testing::ValuesIn(kPhoneScreens), ScreenName);

TEST_F(GameScene, BuildsItsObjectsInWakingOrder) {
  UseNullRenderer();
  // Must be set before the scene is loaded; the root list expected below, with "Guide" at its end,
  // is the one for a scene with lessons.
  withTutorials = true;
  LoadGameSceneInPlay();
  Names roots;
  for (engine::Object* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    roots.push_back(root->name());
  EXPECT_EQ(roots, (Names{"Main Camera", "EventSystem", "ThemeMessage", "Background", "LevelManager", "Audio",
                          "Play", "Canvas", "PropManager", "Timer", "UIManager", "UICamera", "Guide"}));
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Half the view's height in world units: at 100 design pixels to the unit, 2 x 9.6 x 100 gives
  // the 1920 pixels of the design screen.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
  EXPECT_EQ(game::LevelManager::Instance->totalLevelCount, 2000);
  EXPECT_GE(game::ThemeMessage::Instance->themeColors.size(), 6u);
  EXPECT_EQ(ChildNames(Find("Play")),
            (Names{"LevelMessage", "PlayCanvas", "WordManager", "Wheel", "RandomButton", "SwipeArea",
                   "DrawLine", "PlayInit", "TipButtonAnimation"}));
  engine::Object& area = Find("Play/SwipeArea");
  EXPECT_EQ(area.layer(), engine::Layers::Default);
  EXPECT_NE(area.GetComponent<engine::BoxCollider2D>(), nullptr);
  EXPECT_NE(Find("Play/RandomButton").GetComponent<engine::CircleCollider2D>(), nullptr);
  EXPECT_TRUE(Find("Canvas").GetComponent<engine::Canvas>()->isRootCanvas());
}

TEST_F(GameScene, ThePlayScreenOpensOnTheCurrentLevel) {
  struct Case {
    int shown;
    const char* letters;
  } cases[] = {{1, "DOG"}, {2, "ONT"}};
  UseNullRenderer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Written before the load, because the scene picks its level while it opens. Each round
    // replaces the scene, so the singletons read below must belong to the new one, not to the
    // last.
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, c.shown);
    LoadGameSceneInPlay();  // a fresh game scene in place of the last
    EXPECT_EQ(game::LevelMessage::Instance->x, c.letters);
    EXPECT_EQ(Find("Play/Wheel").childCount(), 3);
    EXPECT_EQ(game::DrawLine::Instance->wordsLength(), 3);
  }
}

TEST_F(GameScene, LevelOneShowsOnlyItsWordCellsBuiltFromTheCellTemplate) {
  UseNullRenderer();
  LoadGameSceneInPlay();
  Seconds(0.5f);
  engine::Object& board = Find("Play/PlayCanvas/Board");
  // The five names form a plus on the 3 x 3 board: DOG runs through 01, 11, 21 and GOD through 10,
  // 11, 12, sharing the O at 11. The corners 00, 02, 20 and 22 get no object at all.
  EXPECT_EQ(ChildNames(board), (Names{"01", "10", "11", "12", "21"}));
  engine::Object& cell = board.GetChild(0);
  EXPECT_EQ(ChildNames(cell), (Names{"Pointer", "Frame", "Text"}));
  EXPECT_NE(cell.GetComponent<engine::Image>(), nullptr);
  // ASSERT rather than EXPECT, since the next line dereferences the button and a null would crash
  // the whole run.
  ASSERT_NE(cell.GetComponent<engine::Button>(), nullptr);
  EXPECT_FALSE(cell.GetComponent<engine::Button>()->enabled()) << "only the hammer switches it on";
  auto* tip = cell.GetComponent<game::MapTipCtrl>();
  ASSERT_NE(tip, nullptr);
  // The indices follow the child order checked above: 1 is "Frame", 2 is "Text". tipText refers to
  // the child object itself, frameTipImage to the Image component on its child.
  EXPECT_EQ(tip->tipText.Get(), &cell.GetChild(2));
  EXPECT_EQ(tip->frameTipImage.Get(), cell.GetChild(1).GetComponent<engine::Image>());
  // The letter is already written on the hidden object, so the "D" below can be read although
  // nothing shows it yet. It is D because cell 01 starts DOG.
  EXPECT_FALSE(cell.GetChild(2).activeSelf());
  EXPECT_NE(cell.GetChild(2).GetComponent<game::TextSize>(), nullptr);
  EXPECT_EQ(cell.GetChild(2).GetComponent<engine::Text>()->text, "D");
}

TEST_F(GameScene, TheWheelLettersCarryTheirNamesOnTheirLayer) {
  UseNullRenderer();
  LoadGameSceneInPlay();
  Names letters;
  for (const auto& button : engine::Object::FindObjectsOfType<game::SmallCircle>()) {
    EXPECT_EQ(button->gameObject().layer(), engine::Layers::SmallCircle);
    EXPECT_NE(button->touchCollider(), nullptr);
    EXPECT_FALSE(button->ring->activeSelf());
    letters.push_back(button->text()->gameObject().name());
  }
  // Sorted so that the check depends neither on the order in which the search returns the buttons
  // nor on where each letter sits on the wheel.
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, (Names{"D", "G", "O"}));
  EXPECT_TRUE(app::SwipePath("CAT").empty()) << "the wheel cannot spell it";
  // One point per letter, in spelling order; a word with a letter the wheel lacks gives an empty
  // path, as above. Callers check the size before they index into it.
  EXPECT_EQ(app::SwipePath("GOD").size(), 3u);
}

TEST_F(GameScene, SwipingABoardWordOfLevelOneFindsIt) {
  UseNullRenderer();
  LoadGameSceneInPlay();
  Seconds(0.5f);
  const std::vector<engine::Vector2> path = app::SwipePath("GOD");
  ASSERT_EQ(path.size(), 3u);
  // The points are design pixels with y growing upwards from the bottom of a 1920-pixel screen, so
  // 960 is the middle.
  for (const engine::Vector2& p : path) {
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, 960) << "the wheel is in the lower half";
  }
  Swipe(path);
  const auto& infos = game::LevelMessage::Instance->wordInfos;
  ASSERT_EQ(infos.size(), 2u);
  // DOG and GOD use the same three letters in opposite order, so this pair shows that the order of
  // the swipe decides which word is found.
  EXPECT_FALSE(infos[0].isShowed) << "DOG";
  EXPECT_TRUE(infos[1].isShowed) << "GOD";
  // A finished swipe leaves no state behind: the spelt word, the chosen letters and the drawn
  // lines are all cleared for the next press.
  EXPECT_EQ(game::WordManager::Instance->spellingWord, "");
  EXPECT_TRUE(game::WordManager::Instance->smallCircles.empty());
  EXPECT_TRUE(game::DrawLine::Instance->lineRenderers.empty());
  EXPECT_EQ(ChildNames(Find("Play/PlayCanvas/Board")), (Names{"01", "10", "11", "12", "21"}));
}

// A quick drag (here over 130 design pixels a frame) stops on no letter, yet finds the word whose
// letters it crossed: GOD at one position a frame, then DOG with the press and the whole drag
// inside one frame.
TEST_F(GameScene, AQuickDragFindsTheWordItCrossedWithoutStoppingOnALetter) {
  UseNullRenderer();
  LoadGameSceneInPlay();
  const struct {
    const char* word;
    bool oneFrame;
    size_t found;  // its index among the level's words
  } cases[] = {{"GOD", false, 1}, {"DOG", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::vector<engine::Vector2> letters = app::SwipePath(c.word);
    ASSERT_EQ(letters.size(), 3u);
    // Waits until the wheel accepts touches at these letters, which matters again for the second
    // word, swiped in the same scene just after the first was found. The limit of 600 frames turns
    // a wheel that never gets ready into a failed check instead of an endless loop.
    for (int i = 0; i < 600 && !app::WheelTakesInput(letters); ++i) Frames(1);
    // Before and past each letter, on the line from the letter before it to the one after it.
    std::vector<engine::Vector2> points;
    for (size_t i = 0; i < letters.size(); ++i) {
      // The ends have one neighbour only, so the clamped indices use the letter itself for the
      // other. With letters A, B, C the directions are B - A, C - A and C - B, and a fifth of each
      // is stepped back and forward, giving six points.
      const engine::Vector2 way = letters[std::min(i + 1, letters.size() - 1)] - letters[i > 0 ? i - 1 : 0];
      for (const float side : {-0.2f, 0.2f}) {
        points.push_back(letters[i] + way * side);
        // Guards the premise: if a point touched a letter, finding the word would say nothing
        // about letters that are merely crossed.
        ASSERT_FALSE(app::WheelTakesInput({points.back()})) << "a point lies on a letter";
      }
    }
    engine::Input::InjectPointerDown(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
      // With a frame before each move, the wheel sees the positions one by one. Without it, the
      // press and all five moves wait for the single frame after the loop.
      if (!c.oneFrame) Frames(1);
      engine::Input::InjectPointerMove(points[i]);
    }
    // Lets the last move be handled before the release, which gets a frame of its own.
    Frames(1);
    engine::Input::InjectPointerUp(points.back());
    Frames(1);
    const auto& infos = game::LevelMessage::Instance->wordInfos;
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_TRUE(infos[c.found].isShowed);
    EXPECT_TRUE(game::DrawLine::Instance->lineRenderers.empty());
  }
}

// Level 1 made too large for the board (300 x 300) in a copy of the level data: the play screen
// opens on the next level instead of an empty board and wheel, and that level can be finished.
TEST_F(GameScene, ALevelTheBoardCannotShowIsPassedOverForTheNext) {
  namespace fs = std::filesystem;
  // Read before SetResourcesPath changes it below; both the links and the edited text come from
  // this folder.
  const fs::path packaged = engine::Paths::resourcesPath();
  const fs::path copy = fs::path(engine::Paths::persistentDataPath()) / "Resources";
  fs::create_directories(copy);
  // Links stand in for the unchanged files. The section file is left out so that it can be written
  // as a real file: writing through a link would alter the packaged data.
  for (const fs::directory_entry& entry : fs::directory_iterator(packaged))
    if (entry.path().filename() != "section_1.json") fs::create_symlink(entry.path(), copy / entry.path().filename());
  std::ifstream in(packaged / "section_1.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Has to match the file's text to the character, line breaks and indentation included. If the
  // data are laid out differently, the search finds nothing and the ASSERT stops before replace()
  // is given an invalid position.
  const std::string level1 = "\"x\": \"DOG\",\n       \"r\": \"3\",\n       \"c\": \"3\"";
  const size_t at = text.find(level1);
  ASSERT_NE(at, std::string::npos) << "level 1's record as the data hold it";
  text.replace(at, level1.size(), "\"x\": \"DOG\",\n       \"r\": \"300\",\n       \"c\": \"300\"");
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the scene reads it.
  std::ofstream(copy / "section_1.json") << text;
  engine::Paths::SetResourcesPath(copy.string());

  UseNullRenderer();
  LoadGameSceneInPlay();
  Seconds(0.5f);
  EXPECT_EQ(game::LevelManager::Instance->FakeLevelNum(), 1) << "the player's level number stays";
  EXPECT_EQ(game::LevelMessage::Instance->x, "ONT") << "level 2 is played in its place";
  EXPECT_GT(Find("Play/PlayCanvas/Board").childCount(), 0);
  EXPECT_EQ(app::SwipePath("NOT").size(), 3u) << "its letters are on the wheel";
  // Shows that the replacement level can be played to its end, not just displayed.
  SpellEveryWord(1.2f);
  Seconds(4);
  EXPECT_TRUE(Find("Canvas/EndPanel").activeInHierarchy()) << "the level ends";
}

TEST_F(GameScene, ReopeningThePlayScreenStartsTheNextLevelAfresh) {
  UseNullRenderer();
  LoadGameSceneInPlay();
  Seconds(0.5f);
  // A swipe under way when the level ends: input off, then the play screen closes.
  const std::vector<engine::Vector2> path = app::SwipePath("DO");
  engine::Input::InjectPointerDown(path[0]);
  Frames(1);
  engine::Input::InjectPointerMove(path[1]);
  Frames(1);
  // Switched off between the last move and the release, so the release arrives while input is
  // refused and the D-O swipe is left half done. The checks after reopening would reveal any
  // letter or line carried over.
  game::DrawLine::Instance->_canTouch = false;
  engine::Input::InjectPointerUp();
  Frames(1);
  engine::Object& play = Find("Play");
  play.SetActive(false);
  // The level advances while the play screen is inactive; activating it again is what sets up the
  // new level, without a scene reload.
  game::LevelManager::Instance->NextLevel();
  play.SetActive(true);
  Seconds(0.5f);

  EXPECT_EQ(game::LevelMessage::Instance->x, "ONT");
  EXPECT_EQ(game::WordManager::Instance->spellingWord, "");
  EXPECT_TRUE(game::DrawLine::Instance->lineRenderers.empty());
  EXPECT_EQ(Find("Play/Wheel").childCount(), 3);
  // NOT takes 00, 01, 02 and TON takes 02, 12, 22; they share the T at 02, hence five cells for
  // six letters.
  EXPECT_EQ(ChildNames(Find("Play/PlayCanvas/Board")), (Names{"00", "01", "02", "12", "22"}));  // NOT, TON
  const std::vector<engine::Vector2> ton = app::SwipePath("TON");
  ASSERT_EQ(ton.size(), 3u);
  Swipe(ton);
  EXPECT_TRUE(game::LevelMessage::Instance->wordInfos[1].isShowed);
}

TEST_F(GameScene, ATallBoardIsScaledDownIntoItsArea) {
  engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 95);  // a board of five rows
  UseNullRenderer();
  LoadGameSceneInPlay();
  Seconds(0.5f);
  engine::Object& board = Find("Play/PlayCanvas/Board");
  const auto* grid = board.GetComponent<engine::GridLayoutGroup>();
  const int rows = game::LevelMessage::Instance->row, columns = game::LevelMessage::Instance->column;
  // n cells have n - 1 gaps between them. This is the size before scaling, as the grid lays it
  // out.
  const float width = columns * grid->cellSize.x + (columns - 1) * grid->spacing.x;
  const float height = rows * grid->cellSize.y + (rows - 1) * grid->spacing.y;
  // A precondition: a board that already fits the 760-pixel height would not exercise the scaling
  // by height.
  ASSERT_GT(height, 760) << "level 95 should be a tall board";
  // The tighter of the two limits wins, and the 1 keeps small boards from being enlarged. A board
  // 900 wide and 950 high, for example, gets min(1, 1.07, 0.8) = 0.8.
  EXPECT_NEAR(board.transform().localScale().x, std::min({1.0f, 960 / width, 760 / height}), 1e-4);
  float top = -1e9f, bottom = 1e9f;
  for (int i = 0; i < board.childCount(); ++i) {
    engine::Vector3 corners[4];
    board.GetChild(i).rectTransform()->GetWorldCorners(corners);
    // Corner 0 is a bottom corner and corner 1 a top one. World corners include the board's scale,
    // so this measures what is really covered on screen.
    bottom = std::min(bottom, corners[0].y);
    top = std::max(top, corners[1].y);
  }
  EXPECT_LE(top - bottom, 760.5f);
  EXPECT_LT(top, 1740) << "below the counters";
  EXPECT_GT(bottom, 960) << "above the strip and the wheel";
}

TEST_P(GameSceneOnPhones, TheHeadlessFrameShowsTheBackgroundTheBoardAndTheWheel) {
  UseHeadlessRenderer();
  LoadGameSceneInPlay();
  Seconds(1);
  // A board cell: its rectangle's centre on the overlay canvas, in design pixels.
  engine::Vector3 corners[4];
  Find("Play/PlayCanvas/Board/11").rectTransform()->GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
  const engine::Vector2 cell{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  const engine::Color cellPixel = PixelAt(cell);
  // The channels sum to 3 for pure white, so 2.7 means an average of 0.9 each.
  EXPECT_GT(cellPixel.r + cellPixel.g + cellPixel.b, 2.7f) << "a pale cell";
  const engine::Vector2 letter =
      app::SwipePath("D").at(0) + engine::Vector2(45, 0);  // on D's disc, off the glyph
  const engine::Color discPixel = PixelAt(letter);
  EXPECT_GT(discPixel.r + discPixel.g + discPixel.b, 2.9f) << "a white letter disc";
  // Where no cell was left: the themed picture, not the camera's plain colour.
  const engine::Color empty =
      PixelAt({cell.x - (corners[2].x - corners[0].x) - 20, cell.y + (corners[2].y - corners[0].y) + 20});
  // The point sampled above lies one cell plus 20 pixels to the left of and above the centre cell,
  // in a corner of the plus where level 1 has no cell.
  const engine::Color camera = engine::Camera::main()->backgroundColor;
  // Adds up the differences of the channels, so a background that was not drawn, leaving the
  // camera's clear colour, gives about 0 and fails.
  EXPECT_GT(std::fabs(empty.r - camera.r) + std::fabs(empty.g - camera.g) + std::fabs(empty.b - camera.b),
            0.1f);
  EXPECT_LT(empty.r + empty.g + empty.b, 2.7f) << "no cell there";
}

}  // namespace
}  // namespace apptest
