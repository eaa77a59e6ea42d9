#pragma once
// The play screen's start: each time the play screen opens for a level it initialises the level
// data, the wheel, the swipe input and the board, in that order (each step relies on the ones
// before it). Put it on the play screen's last object so that the others are awake by then.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelMessage;
class Circle;
class DrawLine;
class MapCtrl;

class PlayInitCtrl : public engine::Component {
 public:
  engine::Ref<LevelMessage> levelMessage;
  engine::Ref<Circle> circle;
  engine::Ref<DrawLine> drawLine;
  engine::Ref<MapCtrl> mapCtrl;

 protected:
  void OnEnable() override;
};

}  // namespace game
