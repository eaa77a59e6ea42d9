#pragma once
// Ref<T>: a weak handle to an engine object or component. It reads as null once its target has
// been destroyed, so no raw pointer outlives what it points at.
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The token expires when the target is destroyed.
class Trackable {
 public:
  Trackable() : token_(std::make_shared<char>(0)) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() = default;

  std::weak_ptr<char> Token() const { return token_; }
  // Called when the engine destroys the target; Refs read null from here on even before the
  // memory is released (components are freed at the end of their destruction pass).
  void ExpireRefs() { token_.reset(); }
  bool Alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit by design, as an engine's object fields are
    if (target && target->Alive()) {
      ptr_ = target;
      token_ = target->Token();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
