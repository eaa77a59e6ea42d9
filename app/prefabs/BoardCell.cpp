#include "app/prefabs/BoardCell.h"

#include "app/prefabs/Frames.h"
#include "app/prefabs/LabelText.h"
#include "app/prefabs/TileSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/MapTipCtrl.h"
#include "game/board/TextSize.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;

// The cell's pictures are square (as the cell is) and drawn whole, so they scale cleanly with the
// cell and the board; in pixels of a 256-pixel picture.
constexpr int kPicture = 256;
constexpr int kCornerRadius = 34;
constexpr int kLip = 9;  // the darker bottom edge
constexpr int kFrameThickness = 14;
constexpr Color kFaceColor{1, 1, 1, 0.94f};
constexpr Color kPointerColor{1, 1, 1, 0};           // shown by taking the theme colour
constexpr Vector2 kPointerSize{0.4f, 0.07f};         // share of the cell (its picture has this shape)
constexpr float kPointerLift = 0.09f;                // share of the cell, from the bottom
constexpr Color kFrameColor{1.0f, 0.78f, 0.22f, 0};  // blinked to opaque by the hammer mode
// The letter at scale 1 fits a 120-pixel cell; TextSize scales it to the cell.
constexpr float kLetterBox = 120;
constexpr float kLetterSize = 84;
constexpr Color kLetterColor{0.16f, 0.18f, 0.25f, 1};

}  // namespace

engine::Object& BuildBoardCell(engine::Object* parent) {
  engine::Object& cell = engine::Object::CreateUI("Cell", parent);
  auto& face = cell.AddComponent<engine::Image>();
  face.sprite = TileFaceSprite(kPicture, kCornerRadius, kLip);
  face.color = kFaceColor;
  auto& button = cell.AddComponent<engine::Button>();
  button.transition = engine::Button::Transition::None;
  button.targetGraphic = face;
  button.SetEnabled(false);  // only the hammer mode switches it on
  auto& tip = cell.AddComponent<game::MapTipCtrl>();

  engine::Object& pointerObject = engine::Object::CreateUI("Pointer", &cell);
  engine::RectTransform* prt = pointerObject.rectTransform();
  prt->SetAnchors({0.5f - kPointerSize.x / 2, kPointerLift},
                  {0.5f + kPointerSize.x / 2, kPointerLift + kPointerSize.y});
  prt->SetSizeDelta({0, 0});
  auto& pointer = pointerObject.AddComponent<engine::Image>();
  pointer.sprite =
      PillSprite(static_cast<int>(kPicture * kPointerSize.x), static_cast<int>(kPicture * kPointerSize.y));
  pointer.color = kPointerColor;
  pointer.raycastTarget = false;

  auto& frame = Stretched(cell, "Frame").AddComponent<engine::Image>();
  frame.sprite = TileFrameSprite(kPicture, kCornerRadius, kFrameThickness);
  frame.color = kFrameColor;
  frame.raycastTarget = false;

  engine::Object& letterObject = engine::Object::CreateUI("Text", &cell);
  letterObject.rectTransform()->SetSizeDelta({kLetterBox, kLetterBox});
  AddLabelText(letterObject, kLetterSize, kLetterColor);
  letterObject.AddComponent<game::TextSize>();
  letterObject.SetActive(false);

  tip.tipText = letterObject;
  tip.frameTipImage = frame;
  return cell;
}

}  // namespace app
