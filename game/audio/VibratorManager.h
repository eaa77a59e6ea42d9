#pragma once
// The haptics switch and the one way the game plays a haptic (Trigger). The switch is kept in the
// preferences ("VibratorEnable": 1 on, anything else off) and is off until a VibratorManager
// object has been created in the running engine (the switch, its listeners and the repeat's last
// time belong to the engine: a new one starts afresh). Where the game plays haptics:
//   Selection     each letter of a right word lands in its cell
//   LightImpact   twice in the board shake of a repeated word
//   MediumImpact  a letter joins the swipe
//   HeavyImpact   a hint or a hammer is spent
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/audio/HapticTypes.h"
#include "game/events/CallBack.h"

namespace game {

class VibratorManager : public engine::Component {
 public:
  static constexpr const char* kVibratorEnableKey = "VibratorEnable";
  static constexpr float kUpdateInterval = 0.1f;  // seconds of game time between repeated haptics

  bool isUpdateVibrate = false;  // scene value: a Selection haptic every kUpdateInterval while set

  // Plays one haptic while the switch is on. Whatever fails on the way is contained here: the
  // caller never sees it (a debug line says what happened).
  static void Trigger(HapticTypes level);

  static bool VibratorEnable() { return Held()._vibratorEnable; }
  // Stores the value, writes "VibratorEnable" as 1 or 0 and raises the switch event.
  static void VibratorEnable(bool value);
  static void Switch();
  static void OpenVibrator(bool isOn);
  // Adds the callback to the switch event, then raises it for every listener with the switch.
  static void BindEvent(const CallBack<bool>& callback);

  // Trigger, at most once per `interval` seconds of game time.
  static void UpdateTrigger(HapticTypes level, float interval);

  // Device-model tests for a phone with a taptic engine (model numbers above 8) and for tablets
  // and music players.
  static bool IsTapticEngine();
  static bool IsiPadOriPod();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Kept by the engine (one per engine, made at first use).
  struct State {
    CallBack<bool> _onSwitch;
    bool _vibratorEnable = false;
    float _lastTriggerTime = 0;
  };
  static State& Held() { return engine::Engine::Current().Service<State>(); }
};

}  // namespace game
