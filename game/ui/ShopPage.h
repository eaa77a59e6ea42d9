#pragma once
// The shop page as the tiers below it reach it: the gem counter and the boosters open the shop on
// its gem offers when a spend is refused. The page itself (game/shop) sits above them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ShopPage : public engine::Component {
 public:
  // The scene's shop, set when its page is created.
  inline static engine::Ref<ShopPage> Instance;

  // Scrolls to the gem offers and flashes them (and shakes the gem counter).
  virtual void SlideToBottom() = 0;

 protected:
  void Awake() override { Instance = this; }
};

}  // namespace game
