#include "engine/ui/ParticleGraphic.h"

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleGraphic::OnDraw(RenderContext& ctx, const Affine2& /*xf*/, const Rect& /*rect*/,
                             Color drawColor) {
  // The particles place themselves (their own space or the world's), as they do under a camera.
  if (const auto* particles = GetComponent<ParticleSystem>(); particles && particles->isActiveAndEnabled())
    particles->DrawParticles(ctx, drawColor);
}

}  // namespace engine
