#pragma once
// Restarts its particle effect on request (bound to a button or an event in the scene).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ParticleSystemAnswer : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> particleSystem;  // scene value

  // Plays the effect when it has stopped; a running one goes on undisturbed.
  void PlayParticleSystem();
};

}  // namespace game
