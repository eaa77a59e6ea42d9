#pragma once
// A group of preference writes that reach the file together: every Set made while one lives is
// held, and the outermost one commits them all in one transaction when it ends. A step that moves
// value (gems for a level, a pack bought, a gift claimed) opens one around its writes, so a stop at
// any moment leaves the state before the step or after it. Groups nest; a group may be held by an
// object across frames (std::optional<PrefsTransaction>) and ended by reset().
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"

namespace engine {

class PrefsTransaction {
 public:
  PrefsTransaction() : PrefsTransaction(Prefs::Store()) {}
  explicit PrefsTransaction(PrefsStore& store) : store_(store) { store_.BeginGroup(); }
  ~PrefsTransaction() { store_.EndGroup(); }
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

 private:
  PrefsStore& store_;
};

}  // namespace engine
