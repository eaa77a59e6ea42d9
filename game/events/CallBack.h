#pragma once
// CallBack<Args...>: a multicast callback, an immutable ordered list of (receiver, method) entries.
// Two entries are equal when receiver and method are the same, so a callback built afresh from
// the same object and method equals the one registered earlier (listeners unregister that way).
//
//   auto cb = CallBack<bool>::From<&SmallCircle::ColliderSwitch>(this);
//
// A receiver that is an engine object is held weakly: once it is destroyed its entries are
// skipped instead of being called through a dangling pointer.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

namespace detail {
template <class T>
struct TypeName {
  static std::string Get() { return typeid(T).name(); }
};
template <>
struct TypeName<bool> {
  static std::string Get() { return "bool"; }
};
template <>
struct TypeName<int> {
  static std::string Get() { return "int"; }
};
template <>
struct TypeName<float> {
  static std::string Get() { return "float"; }
};
template <>
struct TypeName<double> {
  static std::string Get() { return "double"; }
};
template <>
struct TypeName<std::string> {
  static std::string Get() { return "string"; }
};

template <class M>
struct MemberTraits;
template <class C, class... A>
struct MemberTraits<void (C::*)(A...)> {
  using Class = C;
};
}  // namespace detail

template <class... Args>
class CallBack {
 public:
  struct Entry {
    void* receiver;
    void (*invoke)(void*, Args...);  // one stub per method: the method's identity
    std::weak_ptr<char> alive;       // empty for receivers that are not engine objects
    bool tracked;
    bool operator==(const Entry& o) const { return receiver == o.receiver && invoke == o.invoke; }
  };

  CallBack() = default;

  template <auto Method>
  static CallBack From(typename detail::MemberTraits<decltype(Method)>::Class* receiver) {
    using C = typename detail::MemberTraits<decltype(Method)>::Class;
    Entry e{receiver, &Stub<C, Method>, {}, false};
    if constexpr (std::is_base_of_v<engine::Trackable, C>) {
      e.alive = receiver->Token();
      e.tracked = true;
    }
    CallBack cb;
    cb.entries_ = std::make_shared<const std::vector<Entry>>(std::vector<Entry>{e});
    return cb;
  }

  bool empty() const { return !entries_ || entries_->empty(); }
  size_t size() const { return entries_ ? entries_->size() : 0; }

  // A new list: this one with other's entries appended.
  CallBack Combine(const CallBack& other) const {
    std::vector<Entry> out = entries_ ? *entries_ : std::vector<Entry>{};
    if (other.entries_) out.insert(out.end(), other.entries_->begin(), other.entries_->end());
    return Wrap(std::move(out));
  }

  // A new list without the most recently appended entry equal to other's (single-entry) value.
  CallBack Remove(const CallBack& other) const {
    if (!entries_ || other.empty()) return *this;
    const Entry& target = other.entries_->back();
    std::vector<Entry> out = *entries_;
    for (auto it = out.rbegin(); it != out.rend(); ++it)
      if (*it == target) {
        out.erase(std::next(it).base());
        return Wrap(std::move(out));
      }
    return *this;
  }

  // Calls every entry in order on the list as it is now; later changes do not affect this call.
  void Invoke(Args... args) const {
    if (!entries_) return;
    std::shared_ptr<const std::vector<Entry>> list = entries_;
    for (const Entry& e : *list) {
      if (e.tracked && e.alive.expired()) continue;
      e.invoke(e.receiver, args...);
    }
  }

  static std::string TypeName() {
    if constexpr (sizeof...(Args) == 0) {
      return "CallBack";
    } else {
      std::string name = "CallBack<";
      bool first = true;
      ((name += (first ? "" : ", ") + detail::TypeName<Args>::Get(), first = false), ...);
      return name + ">";
    }
  }

 private:
  template <class C, auto Method>
  static void Stub(void* receiver, Args... args) {
    (static_cast<C*>(receiver)->*Method)(args...);
  }
  static CallBack Wrap(std::vector<Entry> entries) {
    CallBack cb;
    if (!entries.empty()) cb.entries_ = std::make_shared<const std::vector<Entry>>(std::move(entries));
    return cb;
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
};

}  // namespace game
