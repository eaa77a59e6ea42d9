#pragma once
// What the panel switcher asks of the bonus-words page, which sits above it (it pays gems): closing
// it with its own pop-out when the level-end page opens over it.
#include "engine/core/Component.h"

namespace game {

class OtherWordsPage : public engine::Component {
 public:
  // Fades the page out; when that ends, the bonus-words button is back on the bar, swiping is on
  // again and the page's object is off.
  virtual void Close() = 0;
};

}  // namespace game
