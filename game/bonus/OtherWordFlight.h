#pragma once
// The flight of a new bonus word: the strip's tiles, in a container, along a curve into the
// bonus-words button, where the word is counted and stored.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class OtherWordCtrl;

struct OtherWordFlight {
  static constexpr int kPathPoints = 30;
  static constexpr float kFlightTime = 0.5f;
  static constexpr float kEndScale = 0.5f;

  // Scene values.
  engine::Ref<engine::Object> otherWordButton;  // the flight's end
  engine::Ref<engine::Object> otherWordMinPos;  // the curve's control point
  engine::Template otherWordParent;             // the container that carries the tiles
  engine::Ref<OtherWordCtrl> otherWordCtrl;

  // Sends the strip's tiles off as `word`. False, with nothing moved, when the word was already
  // found in this level (the caller counts that as a failed try).
  bool Fly(engine::Object& strip, const std::string& word) const;

  // The curve: a quadratic Bezier, as two rounds of linear interpolation.
  static engine::Vector3 Bezier_2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
};

}  // namespace game
