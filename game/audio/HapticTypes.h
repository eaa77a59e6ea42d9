#pragma once
// The haptic effects the game asks for; AndroidTaptic::Haptic says what each one vibrates.
namespace game {

enum class HapticTypes {
  Selection = 0,
  LightImpact = 1,
  MediumImpact = 2,
  HeavyImpact = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
};

}  // namespace game
