/*
 * Starts the assigned effect if it is stopped, and only logs a warning when none is assigned.
 */
#include "game/tools/ParticleSystemAnswer.h"

#include "engine/core/Log.h"

namespace game {

void ParticleSystemAnswer::PlayParticleSystem() {
  if (!particleSystem) {
    engine::Log::Warningf("ParticleSystemAnswer on {}: no particle effect to play", name());
    return;
  }
  if (particleSystem->isStopped()) particleSystem->Play();
}

}  // namespace game
