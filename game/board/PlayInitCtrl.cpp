/*
 * Runs the four Init calls of the play screen on every enable, skipping a reference that is unset.
 */
#include "game/board/PlayInitCtrl.h"

#include "game/board/MapCtrl.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/wheel/Circle.h"

namespace game {

void PlayInitCtrl::OnEnable() {
  if (levelMessage) levelMessage->Init();
  if (circle) circle->Init();
  if (drawLine) drawLine->Init();
  if (mapCtrl) mapCtrl->Init();
}

}  // namespace game
