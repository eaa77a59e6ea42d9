#pragma once
// The tutorial layer over the play screen and the pages: the steps "Swipe" (level 1), "Hint",
// "Rocket" and "Hammer" (each booster's first level), "Random" (the shuffle button) and
// "ExtraWords" (the first bonus word), the camera that draws the raised wheel over the layer,
// and the links from the rocket control, the word check and the panel switcher.
namespace app {

struct GameScreens;

// Last: after the panel switcher, which it tells where the layer is.
void BuildTutorials(GameScreens& screens);

}  // namespace app
