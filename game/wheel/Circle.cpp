/*
 * Builds the letter wheel, shuffles it and takes it down again. Init splits the level's letters
 * into buttons, records one position per slot, then reorders the buttons over those slots. Both
 * lists are appended to, so Init needs them empty, which is how OnDisable leaves them.
 */
#include "game/wheel/Circle.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/level/LevelMessage.h"
#include "game/wheel/SmallCircle.h"
#include "game/wheel/SplitLetters.h"

namespace game {
engine::Vector3 Circle::SlotPosition(int index, int count, float radius) {
  // Sine gives x and cosine gives y, which puts index 0 at the top. With 4 slots and radius 1,
  // index 1 has an angle of a quarter turn and lands at (1, 0), on the right.
  const double theta = static_cast<double>(index) * 2.0 * M_PI / static_cast<double>(count);
  return {static_cast<float>(radius * std::sin(theta)), static_cast<float>(radius * std::cos(theta)),
          kSlotDepth};
}

void Circle::Init() {
  words = levelMessage ? levelMessage->x : std::string();
  InitSmallCircles();
  SortSmallCircle();
  // Needs the slots that SortSmallCircle has just recorded; without a tween the letters are
  // already mixed when the wheel pops in.
  RandomSortSmallCircle(false);

  engine::Transform& root = transform();
  root.SetLocalScale({kPopStartScale, kPopStartScale, kPopStartScale});
  engine::Sequence::Create()
      .Append(engine::Tweens::Scale(root, kPopPeakScale, kPopUpDuration))
      .Append(engine::Tweens::Scale(root, kRestScale, kPopDownDuration))
      .SetTarget(root);
}

void Circle::InitSmallCircles() {
  const std::vector<std::string> letters = SplitLetters(words);
  const int n = static_cast<int>(letters.size());
  for (int i = 0; i < n; ++i) {
    if (!smallCirclePrefabs) break;
    engine::Object& button = engine::Instantiate(smallCirclePrefabs, &gameObject());
    button.SetName("SmallCircle" + std::to_string(i));
    smallCircle.emplace_back(button);
  }
  for (size_t i = 0; i < smallCircle.size(); ++i)
    if (smallCircle[i])
      if (auto* letter = smallCircle[i]->GetComponent<SmallCircle>()) letter->ChangeLetter(letters[i]);
}

void Circle::SortSmallCircle() {
  const int n = letterCount();
  for (int i = 0; i < n; ++i) {
    const engine::Vector3 slot = SlotPosition(i, n, sideLength);
    if (smallCircle[i]) smallCircle[i]->transform().SetLocalPosition(slot);
    smallCirclePosition.push_back(slot);
  }
}

void Circle::RandomSortSmallCircle(bool needTween) {
  const int n = letterCount();
  // Sattolo's shuffle: one cycle through every slot, so no letter stays where it was.
  for (int i = 0; i + 1 < n; ++i) {
    // The partner always lies after i, never at i itself. With three letters, i = 0 draws 1 or 2
    // and i = 1 can only take 2; a single letter skips the loop.
    const int j = engine::Random::Range(i + 1, n);
    std::swap(smallCircle[i], smallCircle[j]);
  }
  for (int i = 0; i < n && i < static_cast<int>(smallCirclePosition.size()); ++i) {
    engine::Object* button = smallCircle[i].Get();
    if (!button) continue;
    if (needTween)
      engine::Tweens::LocalMove(button->transform(), smallCirclePosition[i], kGlideDuration);
    else
      button->transform().SetLocalPosition(smallCirclePosition[i]);
  }
}

void Circle::OnDisable() {
  for (auto it = smallCircle.rbegin(); it != smallCircle.rend(); ++it)
    if (engine::Object* button = it->Get()) engine::Object::DestroyImmediate(button);
  // The slots go with the buttons: a leftover position would shift the index of the ones the next
  // Init appends.
  smallCircle.clear();
  smallCirclePosition.clear();
}

}  // namespace game
