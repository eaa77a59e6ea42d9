#pragma once
// Object: a named node of the scene tree with a Transform and components.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int SmallCircle = 8;
}  // namespace Layers

class Object : public Trackable {
 public:
  // Creates an object as the last child of parent, or as a root of the active scene.
  // ui: the object gets a RectTransform.
  static Object& Create(std::string name, Object* parent = nullptr, bool ui = false);
  static Object& CreateUI(std::string name, Object* parent) { return Create(std::move(name), parent, true); }
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // true: Awake (first time) and OnEnable of every component that becomes active, parents first.
  // false: OnDisable the same way; routines of deactivated objects stop.
  void SetActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() { return dynamic_cast<RectTransform*>(transform_.get()); }
  bool isUI() const;

  // Hierarchy.
  Object* parent() const { return parent_; }
  void SetParent(Object* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Object& GetChild(int index) const;
  Object* FindChild(std::string_view name) const;   // direct child by name
  Object* FindByPath(std::string_view path) const;  // "a/b" below this object
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Scene* scene() const { return scene_; }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // self first
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destruction. Destroy is deferred to the end of the frame; DestroyImmediate acts now.
  static void Destroy(Object* object, float delay = 0);
  static void Destroy(Component* component);
  static void DestroyImmediate(Object* object);
  static void DestroyImmediate(Component* component);
  bool destroyed() const { return destroyed_; }

  // Look-ups over the loaded scenes.
  static Object* Find(std::string_view name);  // active objects only; "a/b" paths allowed
  static Object* FindWithTag(std::string_view tag);
  static std::vector<Object*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();  // active objects only
  template <class T>
  static std::vector<T*> FindObjectsOfType();

  static void DontDestroyOnLoad(Object& object);

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend struct Lifecycle;
  friend struct Scheduler;
  Object(std::string name, bool ui);
  Component& AttachComponent(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  // Whether T has its own Update / LateUpdate; components that inherit the empty ones are not visited.
  // A declaration we cannot see from here (non-public) counts as an override.
  template <class T>
  static constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
      return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
      return true;
  }
  template <class T>
  static constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
      return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
      return true;
  }

  std::string name_;
  int layer_ = Layers::Default;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached; kept up to date by SetActive and SetParent
  bool destroyed_ = false;
  bool tornDown_ = false;  // its components' OnDisable/OnDestroy have run
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// A template ("prefab"): builds a fresh object tree under the given parent and returns its root.
using Template = std::function<Object&(Object* parent)>;

// Builds the template's tree under parent (as its last child), then runs the new tree's
// Awake and OnEnable in hierarchy order, as for a scene.
Object& Instantiate(const Template& prefab, Object* parent = nullptr);
// Throws std::logic_error when the new root has no T.
template <class T>
T& Instantiate(const Template& prefab, Object* parent = nullptr);

// While one is alive, new objects and components do not run Awake/OnEnable; when the outermost
// ends, every object made meanwhile is activated in hierarchy order. Scene builders and templates
// use it so that references can be wired before Awake.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  owned->updates_ = OverridesUpdate<T>();
  owned->lateUpdates_ = OverridesLateUpdate<T>();
  T& ref = *owned;
  AttachComponent(std::move(owned));
  return ref;
}

template <class T>
T* Object::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) out.push_back(t);
  return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (auto& child : children_) {
    if (child->destroyed_) continue;
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T& Instantiate(const Template& prefab, Object* parent) {
  Object& root = Instantiate(prefab, parent);
  T* component = root.GetComponent<T>();
  if (!component)
    throw std::logic_error("Instantiate: the template's root " + root.name() + " lacks the component");
  return *component;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

namespace detail {
// The current engine's live components in creation order (active ones only if asked) until visit
// returns false; defined with the engine, so that this header needs none of it.
void VisitLiveComponents(bool activeOnly, const std::function<bool(Component&)>& visit);
}  // namespace detail

template <class T>
T* Object::FindObjectOfType() {
  T* found = nullptr;
  detail::VisitLiveComponents(true, [&found](Component& c) {
    found = dynamic_cast<T*>(&c);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
  std::vector<T*> out;
  detail::VisitLiveComponents(true, [&out](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace engine
