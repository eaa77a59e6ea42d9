#pragma once
// What the panel switcher asks of the perfect-clearance page, which sits above it (it pays gems
// and hammers): the action the page runs once when it closes.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class PerfectClearancePage : public engine::Component {
 public:
  std::function<void()> closePerfectPanel;  // the caller's continuation
};

}  // namespace game
