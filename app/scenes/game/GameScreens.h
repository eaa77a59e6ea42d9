#pragma once
// The game scene's screens as the scene builder makes them. Every screen builder after the world
// gets this one struct: it reads the roots and components the screens built before it left here,
// and writes its own, so panels, pages and tutorials are wired to each other through it rather
// than found at run time:
//
//   void BuildHomeScreen(GameScreens& screens);  // reads screens.play.play, sets screens.home...
//
// The pointers are for wiring while the scene is built; a component that keeps one holds a Ref.
#include "app/scenes/game/BonusWords.h"
#include "app/scenes/game/Economy.h"
#include "app/scenes/game/Pages.h"
#include "app/scenes/game/PlayScreen.h"
#include "app/scenes/game/World.h"
#include "engine/core/Object.h"

namespace app {

struct GameScreens {
  World world;
  PlayScreen play;
  // The screen-space canvas (1080 x 1920) over the play screen that panels and pages go under.
  engine::Object* pagesCanvas = nullptr;
  Economy economy;  // the gem counter and the booster stocks
  // Each screen added later puts its own member here (its root and what others link to).
  Pages pages;       // the home screen, the play panel and the pages, and their switcher
  BonusWords bonus;  // the bonus-words button and page
};

}  // namespace app
