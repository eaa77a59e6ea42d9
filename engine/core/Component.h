#pragma once
// Component: behaviour attached to an Object. The engine calls the lifecycle methods below in the
// documented order; game components override the ones they need.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class Engine;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  Object& gameObject() const { return *object_; }
  Transform& transform() const;
  RectTransform* rectTransform() const;  // null on a non-UI object
  const std::string& name() const;

  // Behaviour switch: false runs OnDisable and stops Update/LateUpdate; true runs OnEnable.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Delayed calls keyed by the member function. They count game time, keep running while the
  // object is inactive or the component disabled, and are dropped when the component dies.
  template <class T>
  void Invoke(void (T::*method)(), float delay);
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float period);
  template <class T>
  void CancelInvoke(void (T::*method)());
  template <class T>
  bool IsInvoking(void (T::*method)()) const;
  void CancelInvoke();
  bool IsInvoking() const;

  // Routines stop when the object is deactivated or destroyed, not when the component is disabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lifecycle, called by the engine only.
 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Update and LateUpdate are visited only for types that override them (AddComponent<T> decides).

 private:
  friend class Object;
  friend class Engine;
  friend struct Lifecycle;
  friend struct Scheduler;

  using InvokeKey = void (Component::*)();
  void ScheduleInvoke(InvokeKey key, std::function<void()> call, float delay, float period);
  void CancelInvokeKey(InvokeKey key);
  bool IsInvokingKey(InvokeKey key) const;
  template <class T>
  static InvokeKey KeyOf(void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "delayed calls need a method of a component");
    return static_cast<InvokeKey>(method);
  }

  Object* object_ = nullptr;
  bool enabled_ = true;
  // Lifecycle bookkeeping, owned by the engine.
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool updates_ = true;           // the type overrides Update (set by AddComponent)
  bool lateUpdates_ = true;       // the type overrides LateUpdate
  unsigned long long order_ = 0;  // creation order, for visiting
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  std::size_t slot_ = kNoSlot, updateSlot_ = kNoSlot, lateSlot_ = kNoSlot;  // places in the engine's lists
  int routineCount_ = 0;  // live routines owned, so most components skip the scans
  int invokeCount_ = 0;   // pending delayed calls
};

template <class T>
void Component::Invoke(void (T::*method)(), float delay) {
  T* self = static_cast<T*>(this);
  ScheduleInvoke(
      KeyOf(method), [self, method] { (self->*method)(); }, delay, -1.0f);
}
template <class T>
void Component::InvokeRepeating(void (T::*method)(), float delay, float period) {
  T* self = static_cast<T*>(this);
  ScheduleInvoke(
      KeyOf(method), [self, method] { (self->*method)(); }, delay, period < 0 ? 0.0f : period);
}
template <class T>
void Component::CancelInvoke(void (T::*method)()) {
  CancelInvokeKey(KeyOf(method));
}
template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
  return IsInvokingKey(KeyOf(method));
}

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return gameObject().GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject().GetComponentInParent<T>();
}
}  // namespace engine
