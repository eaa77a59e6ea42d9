#pragma once
// The bonus-words button at the bottom of the play panel's left bar, with its progress ring and
// the already-found bubble, and the bonus-words page under the pages' `otherWordsPanel` root. Links
// the strip's bonus flight to them.
#include "engine/core/Object.h"

namespace game {
class OtherWordCtrl;
class OtherWordsPanel;
}  // namespace game

namespace app {

struct GameScreens;

struct BonusWords {
  engine::Object* button = nullptr;
  game::OtherWordCtrl* ctrl = nullptr;
  game::OtherWordsPanel* page = nullptr;
};

// After the play bars and the later pages' roots, before the panel switcher.
void BuildBonusWords(GameScreens& screens);

}  // namespace app
