#pragma once
// What the hint and hammer buttons share: the stock badge or the gem price tag, the first level
// they show on, switching taps off while found letters fly, and the payment check before a use.
// The stock itself lives in the preferences (PropManager); the subclass names which one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The shown level number, 1 when no level manager is there (fixtures).
int BoosterLevelNum();

class PropButton : public engine::Component {
 public:
  static constexpr float kIconTweenTime = 0.5f;
  static constexpr float kEmptyIconScale = 0.8f;
  static constexpr float kEmptyIconY = 20;
  static constexpr int kClickSound = 0;
  static constexpr int kUsedSound = 11;

  int price = 0;                         // scene value: gems for one use when the stock is empty
  int showLevel = 1;                     // scene value: first level the button shows on
  engine::Ref<engine::Text> numText;     // its parent is the count badge
  engine::Ref<engine::Image> propImage;  // the booster's icon
  engine::Ref<engine::Object> gem;       // the price tag, shown when the stock is empty

  // Count badge while there is stock, price tag (and a smaller, raised icon) when there is none.
  void GemShow();
  // Listener of PropSwitch: a switched-off button ignores taps.
  void PropSwitch(bool canUse);

  virtual int Stock() const = 0;
  virtual void Stock(int value) = 0;

  engine::Button* button() const { return _button.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;

  // Steps shared by both taps: the click, the tutorial close on the first level, and the shop
  // when neither stock nor gems cover a use. True when the use may go on.
  bool CanUse(const char* guideName);
  // Pays one use: one item of stock, or the price in gems when the stock is empty. False when
  // the gem spend was refused (the shop opened).
  bool Pay();
  void WriteStock();

  engine::Ref<engine::Button> _button;
};

}  // namespace game
