#pragma once
// The swipe lesson's hand: the hand picture with its fingertip at the object's origin, faded out
// (HandCtrl fades it in and traces the word), on a canvas of its own drawn at `sortingOrder` so
// that it passes over the raised wheel.
#include "engine/core/Object.h"

namespace app {

engine::Object& BuildHand(engine::Object* parent, int sortingOrder);

}  // namespace app
