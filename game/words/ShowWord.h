#pragma once
// The spelled-word strip and outcome player: the interface the word check calls. The strip's
// own change fills these bodies in place; until then they do nothing, so nothing is faked.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ShowWord : public engine::Component {
 public:
  // Rebuilds the strip to show the word (after every letter added or removed).
  virtual void ShowWords(const std::string& word) { (void)word; }
  // Outcome of a board word of the level (its record's isShowed is already set).
  virtual void MatchWords(const std::string& word) { (void)word; }
  // Shakes and empties the strip (any other word, the empty word included).
  virtual void HideWords() {}
  // Outcome of a bonus word of the level.
  virtual void FlyToOtherWord() {}

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
