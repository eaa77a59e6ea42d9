#pragma once
// The streak's pieces on the play screen: the progress ball at the top right, the star flight's
// pool, the strip's combo popup template and the idle prompt's pulse over the help buttons.
namespace app {

struct GameScreens;

// After the play screen and the play bars, before the scene wakes.
void BuildComboBall(GameScreens& screens);

}  // namespace app
