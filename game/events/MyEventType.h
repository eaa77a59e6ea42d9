#pragma once
#include <cstdint>

namespace game {

// The events of the play scene; an event's name is its enumerator name.
enum class MyEventType : std::int32_t {
  ChangeCircleColliderRadius = 0,  // bool
  SmallCircleColliderSwitch = 1,   // bool
  MapButtonSwitch = 2,             // bool
  CloseCanvasOverLayer = 3,
  GuideChangeSortOpen = 4,
  GuideChangeSortClose = 5,
  OpenGuide = 6,
  CloseGuide = 7,  // string: the tutorial's name
  UseHammer = 8,
  LockRandomButton = 9,
  UnlockRandomButton = 10,
  PropSwitch = 11,  // bool
};

const char* EventName(MyEventType type);

}  // namespace game
