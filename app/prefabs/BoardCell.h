#pragma once
// The board cell template. Structure the board code relies on (game::MapCtrl::kCellChildren
// children, the letter at game::MapCtrl::kLetterChild):
//   root:    rectangle (the grid sets its size), image, button (off), MapTipCtrl
//   child 0: "Pointer", the mark that points at the last missing word
//   child 1: "Frame", the outline the hammer mode blinks (MapTipCtrl.frameTipImage)
//   child 2: "Text", the letter (Text + TextSize), inactive (MapTipCtrl.tipText)
// Found words' letters join as children 3 and 4.
#include "engine/core/Object.h"

namespace app {

engine::Object& BuildBoardCell(engine::Object* parent);

}  // namespace app
