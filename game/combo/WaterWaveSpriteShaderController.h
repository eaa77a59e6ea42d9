#pragma once
// The progress ball: a water level ("_Y" of its material, 0 empty to 1 full) filled along a curve
// in game time, with bubbles whose rate follows the level.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Material.h"

namespace game {

class WaterWaveSpriteShaderController : public engine::Component {
 public:
  static constexpr const char* kLevelProperty = "_Y";

  // The ball of the current scene; found in the scene when none was created yet.
  static WaterWaveSpriteShaderController* Initialized();

  std::shared_ptr<engine::Material> _waterMaterial;
  float duration = 2;  // fill-time units; a fill lasts duration / waterSpeed seconds
  engine::AnimationCurve animationCurve;
  float waterSpeed = 1;  // fill-time units per second; 0 or less ends a fill at once
  float currentValue = 0;
  engine::RoutineHandle changeYIEnumerator;
  engine::Ref<engine::ParticleSystem> particleSystem;
  float emissionRate = 10;  // particles per second at a full ball

  // The ball's share for a streak: 0 once the level is not perfect, else streak / words.
  static float BallValue(bool perfect, int streak, int words);

  void ChangeY(float value);
  void SetEmissionRate(float rate);
  engine::Transform& GetStarMoveTargetTransform() { return transform(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine IncrementValueOverTime(float from, float to, float fillDuration,
                                         engine::AnimationCurve curve);
  void InitializedEffect();
  void ChangeEffectDate(float value);

  inline static engine::Ref<WaterWaveSpriteShaderController> initialized;
};

}  // namespace game
