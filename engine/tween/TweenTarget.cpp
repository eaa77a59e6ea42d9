/*
 * Pairs a target's lifetime token with a key made by dynamic_cast to const void*, which gives the
 * same address whichever base class the object is passed as.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/core/Object.h"

namespace engine {

const void* TweenTarget::KeyOf(const Transform& transform) { return dynamic_cast<const void*>(&transform); }
const void* TweenTarget::KeyOf(const Trackable& trackable) { return dynamic_cast<const void*>(&trackable); }

TweenTarget TweenTarget::Of(const Transform& transform) {
  return {KeyOf(transform), transform.gameObject().Token(), true};
}

TweenTarget TweenTarget::Of(const Trackable& trackable) {
  return {KeyOf(trackable), trackable.Token(), true};
}

}  // namespace engine
