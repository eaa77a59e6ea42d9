#pragma once
// The hammer button: a tap darkens the screen and lifts the board's hidden letter cells above the
// dark layer, blinking; the cell the player taps shows its letter and only then is the hammer (or
// its price in gems) paid. The close button leaves without paying, and so does closing the play
// screen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/boosters/PropButton.h"

namespace game {

class MapCtrl;
class DrawLine;

class HammerProp : public PropButton {
 public:
  static constexpr const char* kGuideName = "Hammer";
  static constexpr float kBlinkTime = 0.5f;
  // The scene's hammer, set when it is created (the perfect-clearance page adds hammers through it).
  inline static engine::Ref<HammerProp> Instance;

  engine::Ref<MapCtrl> mapCtrl;
  engine::Ref<DrawLine> drawLine;  // the swipe input, off while the hammer is in use
  engine::Ref<engine::Object> blackMask;
  engine::Ref<engine::Button> closeButton;
  std::vector<engine::Ref<engine::Object>> highlightLetter;  // the cells lifted in hammer mode

  // Adds to the hammer stock and writes it into the count; the badge is left to GemShow.
  void AddNum(int num);
  // The tap: the payment check, then hammer mode (nothing paid yet).
  void UseHammerProp();
  // Listener of UseHammer (a lifted cell was tapped and shows its letter): pays and leaves.
  void UsedProp();
  void ShowBlackMask();
  void CloseBlackMask();
  static void FrameTipImageAnimation(engine::Image& image, bool show);

  bool InHammerMode() const { return inHammerMode_; }
  // A cell the hammer may lift: three children, the letter not shown, and it carries a letter.
  bool IsHiddenCell(const engine::Object& cell) const;

  int Stock() const override;
  void Stock(int value) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnCloseButton();

  bool inHammerMode_ = false;
};

}  // namespace game
