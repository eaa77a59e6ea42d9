#pragma once
// What the panel switcher asks of the level-end page, which sits above it (it pays gems): keeping
// a finished level whose page the player skipped by leaving play for the home screen.
#include "engine/core/Component.h"

namespace game {

class LevelEndPage : public engine::Component {
 public:
  // The level counts as finished: what the page's home button would have given and advanced.
  virtual void KeepFinishedLevel() = 0;
};

}  // namespace game
