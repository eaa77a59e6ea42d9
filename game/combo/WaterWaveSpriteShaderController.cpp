/*
 * Drives the water level of the progress ball and the bubbles that go with it. ChangeY is the
 * entry: it stops a running fill, then either empties the ball at once or starts a routine that
 * moves the level frame by frame. ChangeEffectDate writes the level to the material and the
 * emission rate together, which keeps the two in step.
 */
#include "game/combo/WaterWaveSpriteShaderController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace game {

WaterWaveSpriteShaderController* WaterWaveSpriteShaderController::Initialized() {
  if (!initialized) initialized = engine::Object::FindObjectOfType<WaterWaveSpriteShaderController>();
  return initialized.Get();
}

float WaterWaveSpriteShaderController::BallValue(bool perfect, int streak, int words) {
  // The checks also rule out a division by zero. A perfect streak of 3 out of 12 words gives 0.25,
  // and a streak longer than the word count is capped at 1.
  if (!perfect || streak <= 0 || words <= 0) return 0;
  if (streak >= words) return 1;
  return static_cast<float>(streak) / static_cast<float>(words);
}

void WaterWaveSpriteShaderController::Awake() {
  initialized = this;
  // A particle system assigned in the scene takes precedence over one on this object.
  if (!particleSystem) particleSystem = GetComponent<engine::ParticleSystem>();
  InitializedEffect();
}

void WaterWaveSpriteShaderController::OnDestroy() {
  if (initialized == this) initialized.Reset();
}

void WaterWaveSpriteShaderController::InitializedEffect() { SetEmissionRate(0); }

void WaterWaveSpriteShaderController::ChangeY(float value) {
  // Two fills running together would overwrite each other's level every frame.
  if (changeYIEnumerator) StopRoutine(changeYIEnumerator);
  changeYIEnumerator = {};
  if (value == 0) {
    ChangeEffectDate(0);
    return;
  }
  // Reading the material lets a fill that interrupts another go on from the level now visible,
  // without a jump.
  const float from = _waterMaterial ? _waterMaterial->GetFloat(kLevelProperty) : currentValue;
  changeYIEnumerator = StartRoutine(IncrementValueOverTime(from, value, duration, animationCurve));
}

engine::Routine WaterWaveSpriteShaderController::IncrementValueOverTime(float from, float to,
                                                                        float fillDuration,
                                                                        engine::AnimationCurve curve) {
  float elapsed = 0;
  // A speed of 0 would never end the fill: it lands at once instead.
  while (elapsed < fillDuration && waterSpeed > 0) {
    elapsed += engine::Time::deltaTime() * waterSpeed;
    // The time share is capped because the last frame can overshoot, and the curve's result is
    // clamped so the level stays between from and to. Going from 0.25 to 0.5, a curve value of 0.5
    // gives 0.375.
    const float c = std::clamp(curve.Evaluate(std::min(elapsed / fillDuration, 1.0f)), 0.0f, 1.0f);
    currentValue = from + (to - from) * c;
    ChangeEffectDate(currentValue);
    co_await engine::NextFrame();
  }
  // Lands exactly on the target whatever the curve ends at, and does the whole job when the loop
  // is skipped.
  currentValue = to;
  ChangeEffectDate(to);
}

void WaterWaveSpriteShaderController::ChangeEffectDate(float value) {
  if (_waterMaterial) _waterMaterial->SetFloat(kLevelProperty, value);
  SetEmissionRate(value);
}

void WaterWaveSpriteShaderController::SetEmissionRate(float rate) {
  // The rate is a share of the full one: a level of 0.5 with emissionRate 10 gives 5 particles per
  // second.
  if (particleSystem) particleSystem->emission.rateOverTime = emissionRate * rate;
}

}  // namespace game
