#pragma once
// The hint (lamp) button: each tap pays one hint, or the price in gems when no hint is left, and
// reveals one random hidden letter of the board at once.
#include "engine/core/Ref.h"
#include "game/boosters/PropButton.h"

namespace game {

class MapCtrl;

class LampPropCtrl : public PropButton {
 public:
  static constexpr const char* kGuideName = "Hint";
  // The scene's lamp, set when it is created (the timed gift adds hints through it).
  inline static engine::Ref<LampPropCtrl> Instance;

  engine::Ref<engine::Object> squares;  // the board; its MapCtrl reveals the letter

  // Adds to the hint stock and writes it into the count; the badge is left to GemShow.
  void AddLampNum(int num);
  // The tap.
  void UseLampProp();

  int Stock() const override;
  void Stock(int value) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  MapCtrl* Board() const;
};

}  // namespace game
