#pragma once
// The panel switcher, as far as the play screen's level end uses it: the play panel object and
// the three switches a finished level asks for. This is the interface the switcher's own work
// fills in; until then the switches do nothing.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class UIManager : public engine::Component {
 public:
  // The scene's switcher, set when its object is created.
  inline static engine::Ref<UIManager> Instance;

  engine::Ref<engine::Object> playPanel;  // scene object: the play screen's side bars (PlayPanel)

  // Switches the perfect-clearance page on and hands it the action it runs when it closes.
  virtual void OpenPerfectClearancePage(std::function<void()> closePanel) { (void)closePanel; }
  // Switches the play screen and its side bars off.
  virtual void ClosePlayPanel() {}
  // Switches the level-end page on.
  virtual void OpenEndPanel() {}

 protected:
  void Awake() override { Instance = this; }
};

}  // namespace game
