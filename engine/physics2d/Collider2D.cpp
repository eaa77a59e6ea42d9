/*
 * Looks up the layer on the owning object at each call.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Object.h"

namespace engine {

int Collider2D::layer() const { return gameObject().layer(); }

}  // namespace engine
