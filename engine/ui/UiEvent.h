#pragma once
// UiEvent: a list of listeners, as a button's onClick. AddListener returns an id for
// RemoveListener. Invoke calls the listeners that were there when it began, in the order they
// were added; one that throws is logged and the others still run.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Guarded.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  // False when no listener has this id.
  bool RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (*e.call) Guarded("UI event listener", [&] { (*e.call)(args...); });
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> call;  // shared so a snapshot survives the listener's removal
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
