#pragma once
// Holds the word being spelled on the wheel and, at the release, decides what it is: a board
// word, a bonus word or neither; hands the outcome to the strip and resets the selection.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/words/ShowWord.h"

namespace game {

class SmallCircle;

class WordManager : public engine::Component {
 public:
  // The scene's word manager; null before its object is created and after it is destroyed.
  inline static engine::Ref<WordManager> Instance;

  std::string spellingWord;                            // letters of smallCircles, in selection order
  engine::Ref<ShowWord> showWord;                      // scene reference: the strip
  std::vector<engine::Ref<SmallCircle>> smallCircles;  // the selected letters; the swipe edits it

  // Appends the letter and redraws the strip.
  void ComposeWord(const std::string& letter);
  // Drops the last letter and redraws the strip.
  void ReduceLetter();
  // The check at every release, then the reset.
  void CompareWord();

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void ClearWord();
};

}  // namespace game
