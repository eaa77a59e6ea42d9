#pragma once
// The letter wheel: one button per letter of the level, on n slots evenly round a circle (slot 0
// at the top, then clockwise). The button at list index i stands in slot i, so a shuffle is a
// reordering of the list; every shuffle is a single cycle, so every letter changes slot.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class LevelMessage;

class Circle : public engine::Component {
 public:
  static constexpr float kSlotDepth = -0.01f;
  static constexpr float kGlideDuration = 0.2f;
  static constexpr float kPopStartScale = 2.0f;
  static constexpr float kPopPeakScale = 3.0f;
  static constexpr float kRestScale = 2.8f;
  static constexpr float kPopUpDuration = 0.2f;
  static constexpr float kPopDownDuration = 0.1f;

  std::string words;                                     // the level's wheel letters
  engine::Template smallCirclePrefabs;                   // scene value: the letter button template
  float sideLength = 1;                                  // scene value: the wheel's radius, local units
  engine::Ref<engine::Object> randomButton;              // scene value: the shuffle button's object
  engine::Ref<LevelMessage> levelMessage;                // scene reference
  std::vector<engine::Ref<engine::Object>> smallCircle;  // index i: the button in slot i
  std::vector<engine::Vector3> smallCirclePosition;      // index i: slot i's local position

  // Builds the wheel for the current level, shuffles it and pops it in.
  void Init();
  // Moves every letter to a new slot; gliding with needTween, at once without.
  void RandomSortSmallCircle(bool needTween);

  // The letters of the wheel (one UTF-8 character each).
  int letterCount() const { return static_cast<int>(smallCircle.size()); }
  // Slot i of n at radius r: i x 360 / n degrees clockwise from the top.
  static engine::Vector3 SlotPosition(int index, int count, float radius);

 protected:
  void OnDisable() override;

 private:
  void InitSmallCircles();
  void SortSmallCircle();
};

}  // namespace game
