#pragma once
// What the swipe feeds: the letters it selects, the word they spell, and the three calls of the
// word check. The word check (WordManager) is the scene's one; the swipe reaches it through this
// because the words sit above the swipe (the strip switches the swipe's touch flag).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SmallCircle;

class WordInput : public engine::Component {
 public:
  // The scene's word check, set when it is created; null before and after.
  inline static engine::Ref<WordInput> Current;

  std::string spellingWord;                            // letters of smallCircles, in selection order
  std::vector<engine::Ref<SmallCircle>> smallCircles;  // the selected letters; the swipe edits it

  // Appends the letter and redraws the strip.
  virtual void ComposeWord(const std::string& letter) = 0;
  // Drops the last letter and redraws the strip.
  virtual void ReduceLetter() = 0;
  // The check at every release, then the reset.
  virtual void CompareWord() = 0;
};

}  // namespace game
