#pragma once
// The perfect-clearance page, as the panel switcher uses it: the action the page runs when it
// closes. The page's own work fills in the rest.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class PerfectPanel : public engine::Component {
 public:
  std::function<void()> closePerfectPanel;  // the caller's continuation

 protected:
};

}  // namespace game
