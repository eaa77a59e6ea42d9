#pragma once
// UiEvent: a list of listeners, as a button's onClick or a toggle's value change. Listeners are
// tied to a lifetime in one of two ways:
//   - a receiver and its member: `onClick.AddListener(this, &Panel::Close)`. The receiver is an
//     engine object or component; once it is destroyed its entry is skipped and dropped, so no
//     removal has to be written by hand.
//   - a scoped connection: `Connection c = onClick.Connect([...] {...})`; the listener goes when
//     the connection does.
// AddListener(function) is the free form: the caller removes it with the returned id.
// Invoke calls the listeners that were there when it began, in the order they were added (one
// removed meanwhile still runs this time); one that throws is logged and the others still run.
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Guarded.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  int AddListener(Listener listener) { return Add(std::make_shared<Listener>(std::move(listener)), {}, {}); }

  template <class R, class C>
  requires std::derived_from<R, C> && std::derived_from<R, Trackable>
  int AddListener(R* receiver, void (C::*method)(Args...)) {
    if (!receiver) return 0;
    auto call =
        std::make_shared<Listener>([receiver, method](Args... args) { (receiver->*method)(args...); });
    return Add(std::move(call), receiver->Token(), KeyOf(receiver, method));
  }

  // A member that takes none of the event's arguments (a pointer handler that needs no data).
  template <class R, class C>
  requires(sizeof...(Args) > 0) && std::derived_from<R, C>&& std::derived_from<R, Trackable> int AddListener(
                                       R* receiver, void (C::*method)()) {
    if (!receiver) return 0;
    auto call = std::make_shared<Listener>([receiver, method](Args...) { (receiver->*method)(); });
    return Add(std::move(call), receiver->Token(), KeyOf(receiver, method));
  }

  [[nodiscard]] Connection Connect(Listener listener) {
    const int id = AddListener(std::move(listener));
    return Connection([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  // False when no listener has this id.
  bool RemoveListener(int id) { return state_->Remove(id); }
  // Removes the most recently added entry of this receiver and member; false when there is none.
  template <class R, class C, class... Taken>
  requires std::derived_from<R, C>
  bool RemoveListener(R* receiver, void (C::*method)(Taken...)) {
    const Key key = KeyOf(receiver, method);
    auto& list = state_->listeners;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (it->key.bound && it->key == key) {
        list.erase(std::next(it).base());
        return true;
      }
    return false;
  }
  void RemoveAllListeners() { state_->listeners.clear(); }
  // Listeners whose receiver, if they have one, is still alive.
  int listenerCount() const {
    int n = 0;
    for (const Entry& e : state_->listeners) n += e.Live() ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    std::shared_ptr<State> state = state_;  // a listener may destroy the event's owner
    std::vector<Entry> snapshot = state->listeners;
    for (const Entry& e : snapshot)
      if (e.Live() && *e.call) Guarded("UI event listener", [&] { (*e.call)(args...); });
    std::erase_if(state->listeners, [](const Entry& e) { return !e.Live(); });
  }

 private:
  // A receiver and member, to find a bound listener again. Member pointers compare by their bytes
  // and their type.
  struct Key {
    bool bound = false;
    const void* receiver = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key& o) const {
      return bound == o.bound && receiver == o.receiver && *type == *o.type && method == o.method;
    }
  };
  template <class R, class M>
  static Key KeyOf(R* receiver, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method), "member pointer larger than expected");
    Key key{true, static_cast<const void*>(receiver), &typeid(M), {}};
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }

  struct Entry {
    int id;
    std::shared_ptr<Listener> call;  // shared so a snapshot survives the listener's removal
    std::weak_ptr<char> alive;       // the receiver's token; unused without a receiver
    Key key;
    bool Live() const { return !key.bound || !alive.expired(); }
  };
  struct State {
    std::vector<Entry> listeners;
    int nextId = 1;
    bool Remove(int id) {
      for (auto it = listeners.begin(); it != listeners.end(); ++it)
        if (it->id == id) {
          listeners.erase(it);
          return true;
        }
      return false;
    }
  };

  int Add(std::shared_ptr<Listener> call, std::weak_ptr<char> alive, Key key) {
    const int id = state_->nextId++;
    state_->listeners.push_back({id, std::move(call), std::move(alive), key});
    return id;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
