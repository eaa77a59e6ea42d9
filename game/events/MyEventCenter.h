#pragma once
// The play scene's event hub: a sender names an event and hands over up to five arguments; every
// callback registered for it runs at once, in registration order, on the caller's thread.
// The table of listeners belongs to the running engine: a new engine starts with none.
// Main thread only.
#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Engine.h"
#include "game/events/CallBack.h"
#include "game/events/MyEventType.h"

namespace game {

// Raised for a listener of the wrong callback type or a removal from an event without listeners.
class EventCenterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MyEventCenter {
 public:
  MyEventCenter() = delete;

  template <class... A>
  static void AddListener(MyEventType eventType, CallBack<A...> callBack) {
    Slot& slot = OnListenerAdding<A...>(eventType);
    // An empty callback adds nothing: an event that had none still holds none.
    if (callBack.empty()) return;
    if (!slot.value)
      slot = Slot::Of(callBack);
    else
      slot.value = std::make_shared<CallBack<A...>>(slot.As<A...>().Combine(callBack));
  }

  template <class... A>
  static void RemoveListener(MyEventType eventType, CallBack<A...> callBack) {
    Slot& slot = OnListenerRemoving<A...>(eventType);
    CallBack<A...> rest = slot.As<A...>().Remove(callBack);
    if (rest.empty())
      slot.value.reset();
    else
      slot.value = std::make_shared<CallBack<A...>>(std::move(rest));
    OnListenerRemoved(eventType);
  }

  // Arguments are passed as the listeners' types: a string literal reaches CallBack<string>.
  template <class... A>
  static void Broadcast(MyEventType eventType, A&&... args) {
    BroadcastAs<Arg<A>...>(eventType, std::forward<A>(args)...);
  }
  template <class... T, class... A>
  requires(sizeof...(T) == sizeof...(A) && sizeof...(T) > 0) static void Broadcast(MyEventType eventType,
                                                                                   A&&... args) {
    BroadcastAs<T...>(eventType, std::forward<A>(args)...);
  }

  // Tests: whether the event has listeners, and how many.
  static bool HasEvent(MyEventType eventType) { return Table().count(eventType) != 0; }
  static size_t ListenerCount(MyEventType eventType);

 private:
  template <class T>
  using Arg = std::conditional_t<std::is_convertible_v<T, const char*>, std::string, std::decay_t<T>>;

  // One table entry: a callback of one exact type, or no callback.
  struct Slot {
    std::shared_ptr<void> value;
    std::type_index type = typeid(void);
    std::string typeName;
    size_t (*count)(const void*) = nullptr;

    template <class... A>
    static Slot Of(const CallBack<A...>& cb) {
      return Slot{std::make_shared<CallBack<A...>>(cb), typeid(CallBack<A...>), CallBack<A...>::TypeName(),
                  [](const void* p) { return static_cast<const CallBack<A...>*>(p)->size(); }};
    }
    template <class... A>
    const CallBack<A...>& As() const {
      return *static_cast<const CallBack<A...>*>(value.get());
    }
  };

  // Kept by the engine (one per engine, made at first use).
  struct Listeners {
    std::map<MyEventType, Slot> table;
  };
  static std::map<MyEventType, Slot>& Table() { return engine::Engine::Current().Service<Listeners>().table; }

  template <class... A>
  static Slot& OnListenerAdding(MyEventType eventType) {
    Slot& slot = Table()[eventType];
    if (slot.value && slot.type != typeid(CallBack<A...>))
      throw EventCenterError(
          fmt::format("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
                      EventName(eventType), slot.typeName, CallBack<A...>::TypeName()));
    return slot;
  }

  template <class... A>
  static Slot& OnListenerRemoving(MyEventType eventType) {
    auto it = Table().find(eventType);
    if (it == Table().end())
      throw EventCenterError(fmt::format("移除监听错误：没有事件码{0}", EventName(eventType)));
    if (!it->second.value)
      throw EventCenterError(fmt::format("移除监听错误：事件{0}没有对应的委托", EventName(eventType)));
    if (it->second.type != typeid(CallBack<A...>))
      throw EventCenterError(fmt::format(
          "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
          EventName(eventType), it->second.typeName, CallBack<A...>::TypeName()));
    return it->second;
  }

  static void OnListenerRemoved(MyEventType eventType);

  template <class... T, class... A>
  static void BroadcastAs(MyEventType eventType, A&&... args) {
    auto it = Table().find(eventType);
    if (it == Table().end()) return;
    if (!it->second.value || it->second.type != typeid(CallBack<T...>))
      throw EventCenterError(
          fmt::format("广播事件错误：事件{0}对应委托具有不同的类型", EventName(eventType)));
    // Keep the list alive for the whole broadcast: listeners may change the table meanwhile.
    std::shared_ptr<void> keep = it->second.value;
    static_cast<const CallBack<T...>*>(keep.get())->Invoke(T(args)...);
  }
};

}  // namespace game
