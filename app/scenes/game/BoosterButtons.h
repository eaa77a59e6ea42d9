#pragma once
// The play screen's boosters as the scene builder makes them (see Boosters.h).
#include "engine/core/Object.h"

namespace game {
class HammerProp;
class LampPropCtrl;
class RocketPropCtrl;
}  // namespace game

namespace app {

// The boosters' first levels: each booster shows from its own, where its tutorial opens.
inline constexpr int kHintShowLevel = 2;
inline constexpr int kHammerShowLevel = 3;
inline constexpr int kRocketShowLevel = 4;

struct BoosterButtons {
  engine::Object* hintButton = nullptr;  // the lamp's button (the idle prompt pulses it)
  engine::Object* hammerButton = nullptr;
  engine::Object* hammerMask = nullptr;  // the dark layer of hammer mode, with its close button
  engine::Object* rocketControl = nullptr;
  game::LampPropCtrl* lamp = nullptr;
  game::HammerProp* hammer = nullptr;
  game::RocketPropCtrl* rocket = nullptr;
};

}  // namespace app
