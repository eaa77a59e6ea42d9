#pragma once
// A button's click bound to a page's method for as long as the page lives: once the page is
// destroyed the listener does nothing.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

template <class T>
void BindClick(const engine::Ref<engine::Button>& button, T* receiver, void (T::*method)()) {
  if (!button) return;
  engine::Ref<T> self = receiver;
  button->onClick.AddListener([self, method] {
    if (T* page = self.Get()) (page->*method)();
  });
}

}  // namespace game
