#pragma once
// The gems and the booster stocks: the gem counter at the top left of the screen (GemManager with
// its number, button and rectangle, and the wobbling "+" that opens the shop) and the stocks' object (PropManager).
#include "engine/core/Object.h"

namespace game {
class CustomTweenAnimation;
class GemManager;
class PropManager;
}  // namespace game

namespace app {

struct Economy {
  game::GemManager* gems = nullptr;
  game::PropManager* props = nullptr;
  game::CustomTweenAnimation* shopIcon = nullptr;  // the counter's "+", the way into the shop
};

struct GameScreens;

// Builds the counter under the pages canvas, at its rest place, and the stocks as a scene root;
// sets screens.economy.
void BuildEconomy(GameScreens& screens);

}  // namespace app
