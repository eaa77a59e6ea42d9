#pragma once
// The play screen's side bars, as the level end uses them. This is the interface the panel's own
// work fills in; until then Close does nothing.
#include "engine/core/Component.h"

namespace game {

class PlayPanel : public engine::Component {
 public:
  // Slides the side bars out.
  virtual void Close() {}
};

}  // namespace game
