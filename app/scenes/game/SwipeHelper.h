#pragma once
// Where a finger goes to spell a word on the wheel: for each letter of the word, in order, the
// design-pixel point over a wheel letter whose text object carries that letter's name (each wheel
// letter used once). Empty when the wheel cannot spell the word or there is no main camera.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

std::vector<engine::Vector2> SwipePath(const std::string& word);

// Whether the wheel would take a swipe along `path` now: the swipe input is on and allowed, and a
// press at each point lands on a wheel letter. Before the first frame has run, or while the
// letters are switched off, it does not.
bool WheelTakesInput(const std::vector<engine::Vector2>& path);

}  // namespace app
