#pragma once
// Where a finger goes to spell a word on the wheel: for each letter of the word, in order, the
// design-pixel point over a wheel letter whose text object carries that letter's name (each wheel
// letter used once). Empty when the wheel cannot spell the word or there is no main camera.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

std::vector<engine::Vector2> SwipePath(const std::string& word);

}  // namespace app
