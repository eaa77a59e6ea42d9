#pragma once
// The shop page, as the gem counter and the boosters use it. This is the interface the shop's own
// work fills in; until then the scroll to the gem offers does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ShopPanel : public engine::Component {
 public:
  // The scene's shop, set when its page is created.
  inline static engine::Ref<ShopPanel> Instance;

  // Scrolls to the gem offers and flashes them (and shakes the gem counter).
  virtual void SlideToBottom() {}

 protected:
  void Awake() override { Instance = this; }
};

}  // namespace game
