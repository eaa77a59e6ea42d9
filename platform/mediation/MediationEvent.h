#pragma once
// An event of the mediation SDK stand-in. Add hands out an engine::Connection that removes its
// handler when it is destroyed, so a handler lives exactly as long as its receiver's member does:
// a destroyed provider is never called. A handler removed while the event is being raised is not
// called afterwards; one added meanwhile waits for the next raise. Main thread.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Guarded.h"

namespace platform::mediation {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(const Args&...)>;

  [[nodiscard]] engine::Connection Add(Handler handler) {
    const int id = state_->nextId++;
    state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    std::weak_ptr<State> state = state_;
    return engine::Connection([state, id] {
      if (auto s = state.lock()) std::erase_if(s->handlers, [id](const Entry& e) { return e.id == id; });
    });
  }

  // Calls every handler subscribed before the raise and still subscribed; a throwing handler is
  // logged and the others still run.
  void Raise(const Args&... args) {
    auto state = state_;
    const std::vector<Entry> snapshot = state->handlers;
    for (const Entry& e : snapshot) {
      const bool still = std::any_of(state->handlers.begin(), state->handlers.end(),
                                     [&](const Entry& h) { return h.id == e.id; });
      if (still) engine::Guarded("mediation event handler", [&] { (*e.handler)(args...); });
    }
  }

  int count() const { return static_cast<int>(state_->handlers.size()); }
  // Drops every handler (their connections then remove nothing).
  void Clear() { state_->handlers.clear(); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> handler;
  };
  struct State {
    std::vector<Entry> handlers;
    int nextId = 1;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform::mediation
