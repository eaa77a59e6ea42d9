#pragma once
// The level-1 swipe lesson, as the word check sees it: only ShowHand/HideHand. The tutorial's own
// change gives it its step behaviour; until then the hand does nothing.
#include "engine/core/Component.h"

namespace game {

class SwipeGuide : public engine::Component {
 public:
  // Shows the hand hint again (a wrong non-empty word on level 1).
  virtual void ShowHand() {}
  virtual void HideHand() {}
};

}  // namespace game
