#pragma once
// Holds the word being spelled on the wheel and, at the release, decides what it is: a board
// word, a bonus word or neither; hands the outcome to the strip and resets the selection.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/swipe/WordInput.h"
#include "game/words/ShowWord.h"

namespace game {

class SmallCircle;

class WordManager : public WordInput {
 public:
  // The scene's word manager; null before its object is created and after it is destroyed.
  inline static engine::Ref<WordManager> Instance;

  // spellingWord and smallCircles: see WordInput.
  engine::Ref<ShowWord> showWord;  // scene reference: the strip

  void ComposeWord(const std::string& letter) override;
  void ReduceLetter() override;
  void CompareWord() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClearWord();
};

}  // namespace game
