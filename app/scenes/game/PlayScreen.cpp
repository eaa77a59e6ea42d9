/*
 * Builds the play screen's object tree under one Play root and links its components through the
 * PlayScreen struct it returns. The board and the word strip are UI on a canvas of their own,
 * placed by pixel offsets from the screen's centre; the wheel, the shuffle button and the swipe
 * area are world objects, their pixels turned into units. Steps write their pointers into the
 * struct and later steps read them, so the order of calls matters: the wheel comes before the
 * shuffle button and the swipe input, which both need its Circle.
 */
#include "app/scenes/game/PlayScreen.h"

#include "app/DrawOrder.h"
#include "app/prefabs/BoardCell.h"
#include "app/prefabs/Icons.h"
#include "app/prefabs/LineSegment.h"
#include "app/prefabs/SizedSprite.h"
#include "app/prefabs/WheelLetter.h"
#include "app/scenes/game/BoardFit.h"
#include "app/scenes/game/Boosters.h"
#include "app/scenes/game/WordStrip.h"
#include "app/scenes/game/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/ShapeFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/board/MapCtrl.h"
#include "game/board/PlayInitCtrl.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/wheel/Circle.h"
#include "game/wheel/RandomCircleWord.h"
#include "game/words/ShowWord.h"
#include "game/words/WordManager.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Layout, in design pixels (1080 x 1920, origin bottom-left) unless marked as world units.
// From the top: counters (other screens) down to 1740, the board, the strip, the wheel.
constexpr Vector2 kScreenCentre{540, 960};
// The board area covers Y 975 to 1735 (1355 plus or minus 380), the strip 857 to 953 and the
// wheel's plate 160 to 800. Moving or resizing one can make neighbours overlap: only 22 pixels
// separate the board from the strip.
constexpr Vector2 kBoardCentre{540, 1355};
// The board is scaled down to fit between the side columns of the play panel (160 wide each).
constexpr Vector2 kBoardArea{760, 760};
constexpr float kCellSize = 200;  // boards of 3 columns or fewer (until a wider one)
constexpr float kCellSpacing = game::MapCtrl::kCellGap;
constexpr Vector2 kStripCentre{540, 905};
constexpr Vector2 kStripSize{100, 96};
constexpr Vector2 kWheelCentre{540, 480};
constexpr float kWheelRadius = 233;  // the letters' centres
constexpr float kPlateRadius = 320;
constexpr Color kPlateColor{1, 1, 1, 0.26f};
constexpr Vector2 kShuffleCentre{118, 300};
constexpr float kShuffleDiameter = 112;
constexpr Color kShuffleColor{1, 1, 1, 1};
constexpr Color kShuffleShadow{0, 0, 0, 0.22f};
constexpr float kShuffleShadowDrop = 0.06f;  // below the button, a share of its diameter
constexpr float kShuffleShadowGrow = 1.22f;  // its diameter against the button's
constexpr float kShuffleIconSize = 70;       // the shuffle lesson's card shows the same icon
constexpr Color kShuffleIconColor{0.16f, 0.18f, 0.25f, 1};
constexpr Vector2 kSwipeArea{1080, 1920};  // the free end follows the finger anywhere

constexpr float kPixelsPerUnit = 100;
Vector3 WorldAt(Vector2 design) {
  return {(design.x - kScreenCentre.x) / kPixelsPerUnit, (design.y - kScreenCentre.y) / kPixelsPerUnit, 0};
}

// No cell is laid out by hand here: MapCtrl receives BuildBoardCell as a function to make them
// with. BoardFit gets the same 760 x 760 area as the rect, so the two have to change together.
engine::Object& BuildBoard(engine::Object& canvas, PlayScreen& screen) {
  engine::Object& board = engine::Object::CreateUI("Board", &canvas);
  engine::RectTransform* rt = board.rectTransform();
  rt->SetAnchoredPosition(kBoardCentre - kScreenCentre);
  rt->SetSizeDelta(kBoardArea);
  auto& grid = board.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {kCellSize, kCellSize};
  grid.spacing = {kCellSpacing, kCellSpacing};
  grid.startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
  grid.startAxis = engine::GridLayoutGroup::Axis::Horizontal;
  grid.childAlignment = engine::TextAnchor::MiddleCenter;
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  // Starts fully transparent, so the cells stay unseen until this alpha is raised.
  board.AddComponent<engine::CanvasGroup>().alpha = 0;
  screen.mapCtrl = &board.AddComponent<game::MapCtrl>();
  screen.mapCtrl->square = &BuildBoardCell;
  auto& fit = board.AddComponent<BoardFit>();
  fit.area = kBoardArea;
  fit.board = screen.mapCtrl;
  return board;
}

engine::Object& BuildWheel(engine::Object& play, PlayScreen& screen) {
  const float rest = game::Circle::kRestScale;
  engine::Object& wheel = engine::Object::Create("Wheel", &play);
  wheel.transform().SetLocalPosition(WorldAt(kWheelCentre));
  wheel.transform().SetLocalScale({rest, rest, rest});
  AddSprite(wheel,
            SizedSprite(engine::ShapeFactory::Circle(static_cast<int>(2 * kPlateRadius)),
                        2 * kPlateRadius / kPixelsPerUnit / rest),
            kPlateColor, wheel_order::kPlate);
  screen.circle = &wheel.AddComponent<game::Circle>();
  screen.circle->smallCirclePrefabs = &BuildWheelLetter;
  screen.circle->sideLength = kWheelRadius / kPixelsPerUnit / rest;
  return wheel;
}

// Reads screen.circle, so BuildWheel has to run first; otherwise the button would be linked to
// null.
engine::Object& BuildShuffleButton(engine::Object& play, PlayScreen& screen) {
  const float scale = game::RandomCircleWord::kRestScale;
  // The collider, shadow and icon live in the button's scaled space too, so their sizes also have
  // the scale divided out. At rest the button is 112 design pixels wide, and its shadow 112 * 1.22
  // = 136.64 wide and 6.72 lower.
  const float localDiameter = kShuffleDiameter / kPixelsPerUnit / scale;
  engine::Object& button = engine::Object::Create("RandomButton", &play);
  button.transform().SetLocalPosition(WorldAt(kShuffleCentre));
  // With a z scale of 0 a child's local z has no effect, so the sprites are stacked by their
  // wheel_order values instead.
  button.transform().SetLocalScale({scale, scale, 0});
  AddSprite(button,
            SizedSprite(engine::ShapeFactory::Circle(static_cast<int>(kShuffleDiameter)), localDiameter),
            kShuffleColor, wheel_order::kBase);
  button.AddComponent<engine::CircleCollider2D>().SetRadius(localDiameter / 2);
  auto& shuffle = button.AddComponent<game::RandomCircleWord>();
  shuffle.circle = screen.circle;

  engine::Object& shadow = engine::Object::Create("Shadow", &button);
  shadow.transform().SetLocalPosition({0, -kShuffleShadowDrop * localDiameter, 0});
  AddSprite(shadow,
            SizedSprite(engine::ShapeFactory::SoftCircle(static_cast<int>(kShuffleDiameter)),
                        kShuffleShadowGrow * localDiameter),
            kShuffleShadow, wheel_order::kShadow);
  engine::Object& icon = engine::Object::Create("Icon", &button);
  AddSprite(icon,
            SizedSprite(IconSprite(Icon::Shuffle, static_cast<int>(kShuffleIconSize)),
                        kShuffleIconSize / kPixelsPerUnit / scale),
            kShuffleIconColor, wheel_order::kLetter);
  return button;
}

}  // namespace

PlayScreen BuildPlayScreen(const World& world) {
  PlayScreen screen;
  engine::Object& play = engine::Object::Create("Play");
  screen.play = &play;

  engine::Object& levelObject = engine::Object::Create("LevelMessage", &play);
  screen.levelMessage = &levelObject.AddComponent<game::LevelMessage>();
  screen.levelMessage->levelManager = world.levelManager;

  engine::Object& canvas = engine::Object::CreateUI("PlayCanvas", &play);
  auto& canvasComponent = canvas.AddComponent<engine::Canvas>();
  canvasComponent.sortingOrder = draw_order::kBoard;
  canvas.AddComponent<engine::CanvasScaler>();
  screen.canvas = &canvas;
  screen.board = &BuildBoard(canvas, screen);

  engine::Object& strip = engine::Object::CreateUI("ShowWord", &canvas);
  strip.rectTransform()->SetAnchoredPosition(kStripCentre - kScreenCentre);
  strip.rectTransform()->SetSizeDelta(kStripSize);
  screen.strip = &strip;
  // Has to exist before the WordManager below, which keeps this pointer.
  screen.showWord = &strip.AddComponent<game::ShowWord>();

  engine::Object& wordObject = engine::Object::Create("WordManager", &play);
  screen.wordManager = &wordObject.AddComponent<game::WordManager>();
  screen.wordManager->showWord = screen.showWord;

  screen.wheel = &BuildWheel(play, screen);
  screen.randomButton = &BuildShuffleButton(play, screen);
  // The link goes both ways: the button holds the circle and the circle holds the button, so this
  // half waits until both exist.
  screen.circle->randomButton = screen.randomButton;
  screen.circle->levelMessage = screen.levelMessage;

  engine::Object& area = engine::Object::Create("SwipeArea", &play);
  area.SetLayer(engine::Layers::Default);
  // The object stays at the origin, where WorldAt puts the screen's centre, so the 10.8 x 19.2 box
  // covers the whole design area.
  area.AddComponent<engine::BoxCollider2D>().SetSize(kSwipeArea / kPixelsPerUnit);

  engine::Object& lineObject = engine::Object::Create("DrawLine", &play);
  screen.drawLine = &lineObject.AddComponent<game::DrawLine>();
  screen.drawLine->_circle = screen.circle;
  screen.drawLine->lineRendererPrefabs = &BuildLineSegment;

  // Last, so that everything above is awake when the screen first opens.
  engine::Object& init = engine::Object::Create("PlayInit", &play);
  screen.playInit = &init.AddComponent<game::PlayInitCtrl>();
  screen.playInit->levelMessage = screen.levelMessage;
  screen.playInit->circle = screen.circle;
  screen.playInit->drawLine = screen.drawLine;
  screen.playInit->mapCtrl = screen.mapCtrl;
  // These two helpers take the whole struct rather than single links, so they run once its other
  // pointers are set; boosters holds only its defaults up to here.
  BuildWordStrip(screen);  // the strip's look, its tile template and its links
  BuildBoosters(screen);
  return screen;
}

}  // namespace app
