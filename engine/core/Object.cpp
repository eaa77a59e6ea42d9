/*
 * Keeps the scene tree. An object is owned by its parent's child list or, as a root, by its
 * scene's root list, while parent_ and scene_ are plain back pointers that must follow every move
 * of that ownership. Activation and destruction are handed to Lifecycle. While a BuildScope is
 * open, new objects and components are queued in the shared engine state instead of being
 * activated, and the end of the outermost scope releases them. Name and tag look-ups walk the
 * active scene first, then the kept one.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <climits>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {

using L = Lifecycle;

namespace {

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The parts are views into path and must
// not outlive its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Pre-order over the active objects of the loaded scenes; stops when visit returns true.
template <class F>
bool VisitActive(Object& o, F& visit) {
  // An inactive object hides its whole subtree, so the walk does not descend into it.
  if (o.destroyed() || !o.activeInHierarchy()) return false;
  if (visit(o)) return true;
  for (int i = 0; i < o.childCount(); ++i)
    if (VisitActive(o.GetChild(i), visit)) return true;
  return false;
}

template <class F>
void VisitLoadedScenes(F&& visit) {
  Engine::State& s = L::S();
  for (Scene* scene : {s.activeScene.get(), s.keptScene.get()})
    for (Object* root : scene->GetRootGameObjects())
      if (VisitActive(*root, visit)) return;
}

}  // namespace

Object::Object(std::string name, bool ui) : name_(std::move(name)) {
  if (ui)
    transform_ = std::make_unique<RectTransform>(*this);
  else
    transform_ = std::make_unique<Transform>(*this);
}

Object::~Object() {
  // Children before components, as destruction runs everywhere else.
  children_.clear();
  components_.clear();
}

Object& Object::Create(std::string name, Object* parent, bool ui) {
  Engine::State& s = L::S();
  std::unique_ptr<Object> owned(new Object(std::move(name), ui));
  Object* o = owned.get();
  if (parent) {
    o->parent_ = parent;
    o->scene_ = parent->scene_;
    // A new object starts with activeSelf_ true, so its state in the hierarchy is simply the
    // parent's.
    o->activeInHierarchy_ = parent->activeInHierarchy_;
    if (parent->destroyed_) {
      // Made under an object that is going away: it goes with it, without lifecycle calls.
      o->destroyed_ = true;
      o->tornDown_ = true;
      o->ExpireRefs();
    }
    // Even a destroyed parent takes ownership, so the returned reference does not dangle as soon
    // as Create returns.
    parent->children_.push_back(std::move(owned));
  } else {
    o->scene_ = s.activeScene.get();
    s.activeScene->roots_.push_back(std::move(owned));
  }
  if (s.buildDepth > 0 && !o->destroyed_) s.built.emplace_back(o);
  return *o;
}

bool Object::activeInHierarchy() const { return activeInHierarchy_; }

bool Object::isUI() const { return dynamic_cast<const RectTransform*>(transform_.get()) != nullptr; }

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes: the hierarchy state stays false and no
  // lifecycle calls run now.
  bool now = active && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) L::ApplyActiveChange(this, now);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (destroyed_ || parent == parent_) return;
  if (parent) {
    if (parent->destroyed_) {
      Log::Warningf("SetParent: {} cannot move under the destroyed object {}", name_, parent->name_);
      return;
    }
    // Moving under a descendant would form a cycle that owns itself, cut off from the scene, and
    // walks up parent_ would never end.
    for (Object* p = parent; p; p = p->parent_)
      if (p == this) {
        Log::Errorf("SetParent: {} cannot move under its own descendant {}", name_, parent->name_);
        return;
      }
  }
  Transform& t = *transform_;
  // World values depend on the old parent, so they are read before the object is detached.
  Vector3 worldPos = t.position();
  Quaternion worldRot = t.rotation();
  Vector3 worldScale = t.lossyScale();
  bool wasActive = activeInHierarchy_;

  std::unique_ptr<Object> owned = L::Detach(this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(owned));
    if (parent->scene_ != scene_) L::SetSceneRecursive(this, parent->scene_);
  } else {
    // scene_ stays as it is: a former child becomes the last root of the scene it is already in.
    scene_->roots_.push_back(std::move(owned));
  }

  if (worldPositionStays) {
    Transform* pt = parent ? &parent->transform() : nullptr;
    Quaternion parentRot = pt ? pt->rotation() : Quaternion(1, 0, 0, 0);
    Vector3 parentScale = pt ? pt->lossyScale() : Vector3(1);
    // Solves world = parent * local for the local rotation; normalizing removes the rounding error
    // that would build up over repeated moves.
    t.SetLocalRotation(glm::normalize(glm::inverse(parentRot) * worldRot));
    Vector3 local = t.localScale();
    // A zero parent axis cannot be divided out; the object keeps its own scale on that axis.
    for (int i = 0; i < 3; ++i)
      if (parentScale[i] != 0) local[i] = worldScale[i] / parentScale[i];
    // For example, a world scale of 6 under a parent scale of 2 gives a local scale of 3.
    t.SetLocalScale(local);
    t.SetPosition(worldPos);
  }

  // Comes last, so that OnEnable and OnDisable see the new parent and transform.
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now != wasActive) L::ApplyActiveChange(this, now);
}

Object& Object::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("GetChild: " + name_ + " has no child " + std::to_string(index));
  return *children_[static_cast<size_t>(index)];
}

// Inactive children are found too. Among children of the same name the first in sibling order
// wins.
Object* Object::FindChild(std::string_view name) const {
  for (auto& child : children_)
    if (!child->destroyed_ && child->name_ == name) return child.get();
  return nullptr;
}

Object* Object::FindByPath(std::string_view path) const {
  auto parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  const Object* o = this;
  for (auto part : parts) {
    o = o->FindChild(part);
    if (!o) return nullptr;
  }
  return const_cast<Object*>(o);
}

int Object::GetSiblingIndex() const {
  auto& list = L::Siblings(const_cast<Object*>(this));
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = L::Siblings(this);
  int from = GetSiblingIndex();
  if (from < 0) return;
  // The early return above guarantees a non-empty list, so the upper bound is at least 0 as clamp
  // requires. Rotating then shifts only the objects between both places: in A B C D, moving A to 2
  // gives B C A D, and moving D to 1 gives A D B C.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < to)
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
  else if (from > to)
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

Component& Object::AttachComponent(std::unique_ptr<Component> component) {
  Engine::State& s = L::S();
  Component* c = component.get();
  c->object_ = this;
  c->order_ = s.nextOrder++;
  components_.push_back(std::move(component));
  // A destroyed object still stores the component, so the caller's reference is valid, but it is
  // never registered or activated, and expired Refs make GetComponent skip it.
  if (destroyed_) {
    c->destroying_ = true;
    c->ExpireRefs();
    return *c;
  }
  L::Register(c);
  if (s.buildDepth > 0) {
    // The queue holds the object rather than the component, so one object can be queued several
    // times.
    s.built.emplace_back(this);
  } else if (activeInHierarchy_) {
    L::ActivateComponent(c);
  }
  return *c;
}

void Object::Destroy(Object* object, float delay) {
  if (!object || object->destroyed_) return;
  L::ScheduleDestroy(object, nullptr, delay);
}

void Object::Destroy(Component* component) {
  if (!component || !component->Alive()) return;
  L::ScheduleDestroy(nullptr, component, 0);
}

void Object::DestroyImmediate(Object* object) { L::DestroyObjectNow(object); }

void Object::DestroyImmediate(Component* component) { L::DestroyComponentNow(component); }

Object* Object::Find(std::string_view name) {
  auto parts = SplitPath(name);
  if (parts.empty()) return nullptr;
  Object* found = nullptr;
  auto visit = [&](Object& o) {
    // The first part may match at any depth, not just a root. If the rest of the path fails below
    // that match, the walk goes on: for "a/b", an "a" without an active "b" does not hide a later
    // "a" that has one.
    if (o.name_ != parts[0]) return false;
    Object* at = &o;
    for (size_t i = 1; at && i < parts.size(); ++i) {
      at = at->FindChild(parts[i]);
      // FindChild also returns inactive children, which this look-up must leave out.
      if (at && !at->activeInHierarchy_) at = nullptr;
    }
    found = at;
    return found != nullptr;
  };
  VisitLoadedScenes(visit);
  return found;
}

Object* Object::FindWithTag(std::string_view tag) {
  Object* found = nullptr;
  auto visit = [&](Object& o) {
    if (o.tag_ == tag) found = &o;
    return found != nullptr;
  };
  VisitLoadedScenes(visit);
  return found;
}

std::vector<Object*> Object::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Object*> found;
  auto visit = [&](Object& o) {
    if (o.tag_ == tag) found.push_back(&o);
    // Returning false keeps the walk going, so every match is collected.
    return false;
  };
  VisitLoadedScenes(visit);
  return found;
}

void Object::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  if (root->parent_) {
    while (root->parent_) root = root->parent_;
    Log::Warningf("DontDestroyOnLoad: {} is not a root object; keeping its root {}", object.name_,
                  root->name_);
  }
  if (root->destroyed_) return;
  Engine::State& s = L::S();
  Scene* kept = s.keptScene.get();
  // A repeated call changes nothing, not even the order of the kept roots.
  if (root->scene_ == kept) return;
  std::unique_ptr<Object> owned = L::Detach(root);
  kept->roots_.push_back(std::move(owned));
  L::SetSceneRecursive(root, kept);
}

BuildScope::BuildScope() { ++L::S().buildDepth; }

BuildScope::~BuildScope() {
  // A scope can outlive its engine, in which case there is no depth left to count down. Inner
  // scopes only lower the depth; the one that brings it to 0 starts the activation.
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  if (--engine->state().buildDepth == 0) L::EndBuildScope();
}

Object& Instantiate(const Template& prefab, Object* parent) {
  Object* root = nullptr;
  {
    // The inner block closes the scope before the return, so Awake and OnEnable have run when the
    // caller gets the root, unless an outer scope is still open.
    BuildScope scope;
    root = &prefab(parent);
  }
  return *root;
}

}  // namespace engine
