/*
 * Gates the game's haptics behind a saved switch and passes them to AndroidTaptic. Each change
 * goes through the VibratorEnable setter, which keeps state, preference and listeners in step.
 * Update can repeat a haptic through the rate limit in UpdateTrigger.
 */
#include "game/audio/VibratorManager.h"

#include <exception>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/audio/AndroidTaptic.h"

namespace game {

// A missing preference counts as on, and the setter writes it back.
void VibratorManager::Awake() { VibratorEnable(engine::Prefs::GetInt(kVibratorEnableKey, 1) == 1); }

void VibratorManager::Update() {
  if (isUpdateVibrate) UpdateTrigger(HapticTypes::Selection, kUpdateInterval);
}

void VibratorManager::Trigger(HapticTypes level) {
  if (!VibratorEnable()) return;
  try {
    AndroidTaptic::Haptic(level);
  } catch (const std::exception& e) {
    // A desktop has no Android API level to read, so this is the usual road there.
    engine::Log::Debugf("VibratorManager: no haptic ({})", e.what());
  } catch (...) {
    engine::Log::Debug("VibratorManager: no haptic");
  }
}

void VibratorManager::VibratorEnable(bool value) {
  State& held = Held();
  held._vibratorEnable = value;
  engine::Prefs::SetInt(kVibratorEnableKey, value ? 1 : 0);
  held._onSwitch.Invoke(value);
}

void VibratorManager::Switch() { VibratorEnable(!VibratorEnable()); }

void VibratorManager::OpenVibrator(bool isOn) { VibratorEnable(isOn); }

void VibratorManager::BindEvent(const CallBack<bool>& callback) {
  State& held = Held();
  held._onSwitch = held._onSwitch.Combine(callback);
  held._onSwitch.Invoke(held._vibratorEnable);
}

void VibratorManager::UpdateTrigger(HapticTypes level, float interval) {
  // With an interval of 0.1, a trigger at 1.00 blocks a call at 1.05 and lets one at 1.12 through.
  // The time is also stored when the switch is off.
  if (engine::Time::time() - Held()._lastTriggerTime >= interval) {
    Trigger(level);
    Held()._lastTriggerTime = engine::Time::time();
  }
}

bool VibratorManager::IsiPadOriPod() {
  const std::string model = engine::SystemInfo::deviceModel();
  return model.find("Pad") != std::string::npos || model.find("Pod") != std::string::npos;
}

bool VibratorManager::IsTapticEngine() {
  if (IsiPadOriPod()) return false;
  // "iPhone9,1": the major number is at position 6, one digit before a comma or two without.
  const std::string model = engine::SystemInfo::deviceModel();
  // Guards the read of position 7 below.
  if (model.size() < 8) return false;
  // "iPhone8,1" gives 8 and fails the test; "iPhone10,3" has no comma at 7, so two digits give 10
  // and it passes.
  const auto major = engine::ParseInteger(std::string_view(model).substr(6, model[7] == ',' ? 1 : 2));
  return major && *major > 8;
}

}  // namespace game
