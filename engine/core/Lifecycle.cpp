/*
 * Takes components through Awake, OnEnable, Start, the updates, OnDisable and OnDestroy, and later
 * frees them. Activation queues a component for the start phase, and the update phases skip it
 * until it has started. Destruction has two halves: the destroy functions run the callbacks,
 * expire references and null the list slots, then FlushDead compacts the lists and frees the
 * memory. Callbacks may activate or destroy other objects in the middle of a loop, so flags are
 * read again around the calls, and raw pointers held by the loops rely on nothing being freed
 * before FlushDead.
 */
#include <algorithm>
#include <unordered_set>

#include "engine/core/EngineState.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

void Lifecycle::ReportComponentException(Component* c, const char* method, std::exception_ptr e) noexcept {
  try {
    // typeid on the dereferenced pointer names the derived class. Building this text can itself
    // throw, in which case the bare method name is reported.
    std::string where = TypeName(typeid(*c)) + "." + method;
    if (c->object_) where += " on " + c->object_->name_;
    ReportException(where, e);
  } catch (...) {
    ReportException(method, e);
  }
}

void Lifecycle::Register(Component* c) {
  Engine::State& s = S();
  // Each slot remembers the component's index in its list, so Unregister needs no search.
  c->slot_ = s.all.size();
  s.all.push_back(c);
  if (c->updates_) {
    c->updateSlot_ = s.updaters.size();
    s.updaters.push_back(c);
  }
  if (c->lateUpdates_) {
    c->lateSlot_ = s.lateUpdaters.size();
    s.lateUpdaters.push_back(c);
  }
}

void Lifecycle::Unregister(Component* c) {
  Engine::State& s = S();
  auto clear = [&](std::vector<Component*>& list, std::size_t& slot) {
    // The entry is nulled, not erased: a phase loop may be walking this list by index, and erasing
    // would shift later components under it. FlushDead closes the gaps once holes is set.
    if (slot != Component::kNoSlot && slot < list.size() && list[slot] == c) list[slot] = nullptr;
    slot = Component::kNoSlot;
  };
  clear(s.all, c->slot_);
  clear(s.updaters, c->updateSlot_);
  clear(s.lateUpdaters, c->lateSlot_);
  s.holes = true;
}

void Lifecycle::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  S().pendingStart.push_back(c);
}

void Lifecycle::ActivateComponent(Component* c) {
  if (!c->Alive() || c->destroying_) return;
  Object* o = c->object_;
  if (o->destroyed_ || !o->activeInHierarchy_) return;
  if (!c->awoken_) {
    // Set before the call, so an Awake that leads back here for the same component does not run
    // twice.
    c->awoken_ = true;
    Call(c, "Awake", [c] { c->Awake(); });
    // Awake may have destroyed the component or switched its object off; OnEnable must then not
    // follow.
    if (!c->Alive() || c->destroying_ || !o->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    // This flag pairs the callbacks: OnEnable is not repeated while it is set, and
    // DeactivateComponent sends OnDisable only if it is.
    c->enabledCalled_ = true;
    QueueStart(c);
    Call(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void Lifecycle::DeactivateComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  Call(c, "OnDisable", [c] { c->OnDisable(); });
}

void Lifecycle::ApplyActiveChange(Object* o, bool now) {
  // Every object whose activeInHierarchy changes with o's, parents first; the cached flags are set
  // for the whole subtree before any call runs.
  std::vector<Object*> changed;
  auto collect = [&](auto& self, Object* x, bool value) -> void {
    x->activeInHierarchy_ = value;
    changed.push_back(x);
    for (auto& child : x->children_) {
      bool childNow = value && child->activeSelf_;
      // A child whose flag stays the same is skipped with its whole subtree. Under a parent being
      // switched on, a child with activeSelf_ false remains inactive, so nothing below it changes
      // either.
      if (child->activeInHierarchy_ != childNow) self(self, child.get(), childNow);
    }
  };
  collect(collect, o, now);
  if (o->destroyed_) return;
  Engine::State& s = S();
  if (now) {
    // Inside a build scope only the flags change now; the callbacks wait until EndBuildScope
    // activates the recorded objects.
    if (s.buildDepth > 0) {
      s.built.emplace_back(o);
      return;
    }
    for (Object* x : changed) {
      // An earlier callback in this loop may have destroyed x or switched it off again, so the
      // collected list alone is not enough.
      if (x->destroyed_ || !x->activeInHierarchy_) continue;
      // Indexing with a fresh size() each turn tolerates an Awake or OnEnable that adds components
      // to this object, which would invalidate iterators.
      for (size_t i = 0; i < x->components_.size(); ++i) ActivateComponent(x->components_[i].get());
    }
  } else {
    for (Object* x : changed) {
      if (x->destroyed_ || x->activeInHierarchy_) continue;
      for (size_t i = 0; i < x->components_.size(); ++i) {
        Component* c = x->components_[i].get();
        if (!c->Alive()) continue;
        // OnDisable may switch the object back on, so the flag is read again afterwards and
        // routines end only if it is still off.
        DeactivateComponent(c);
        // Routines belong to an active object: deactivation ends them.
        if (!x->activeInHierarchy_) Scheduler::StopRoutinesOf(c);
      }
    }
  }
}

void Lifecycle::ActivateTree(Object* root) {
  if (root->destroyed_ || !root->activeInHierarchy_) return;
  // The order is fixed before any callback runs, so hierarchy changes made by an Awake do not
  // disturb the walk.
  std::vector<Object*> order;
  std::vector<Object*> stack{root};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    if (x->destroyed_ || !x->activeInHierarchy_) continue;
    order.push_back(x);
    // Children are pushed last to first, so the stack pops them first to last and order lists
    // parents before children, in sibling order.
    for (int i = x->childCount() - 1; i >= 0; --i)
      stack.push_back(x->children_[static_cast<size_t>(i)].get());
  }
  for (Object* x : order) {
    if (x->destroyed_ || !x->activeInHierarchy_) continue;
    for (size_t i = 0; i < x->components_.size(); ++i) ActivateComponent(x->components_[i].get());
  }
}

std::vector<std::unique_ptr<Object>>& Lifecycle::Siblings(Object* o) {
  return o->parent_ ? o->parent_->children_ : o->scene_->roots_;
}

std::unique_ptr<Object> Lifecycle::Detach(Object* o) {
  auto& list = Siblings(o);
  auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
  // Null means o was not in the list its parent or scene should hold; otherwise ownership passes
  // to the caller.
  if (it == list.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void Lifecycle::SetSceneRecursive(Object* o, Scene* scene) {
  o->scene_ = scene;
  for (auto& child : o->children_) SetSceneRecursive(child.get(), scene);
}

std::vector<int> Lifecycle::HierarchyKey(Object* o) {
  std::vector<int> key;
  for (Object* x = o; x; x = x->parent_) key.push_back(x->GetSiblingIndex());
  Engine::State& s = S();
  // The scene rank comes first after the reversal: 0 for the active scene, 1 for the kept one, 2
  // for others. A child with sibling index 2 under a root with index 1 in the active scene gets
  // {0, 1, 2}, so comparing keys gives hierarchy order.
  key.push_back(o->scene_ == s.activeScene.get() ? 0 : o->scene_ == s.keptScene.get() ? 1 : 2);
  std::reverse(key.begin(), key.end());
  return key;
}

void Lifecycle::EndBuildScope() {
  Engine::State& s = S();
  std::vector<Ref<Object>> built;
  // Swapped out first, so objects recorded by callbacks during the activation below go into a
  // fresh list.
  built.swap(s.built);
  std::unordered_set<Object*> set;
  for (auto& ref : built)
    if (Object* o = ref.Get(); o && !o->destroyed_) set.insert(o);
  // The top-most recorded objects; activating them covers everything recorded below.
  std::vector<std::pair<std::vector<int>, Object*>> roots;
  for (Object* o : set) {
    bool covered = false;
    for (Object* p = o->parent_; p && !covered; p = p->parent_) covered = set.count(p) > 0;
    if (!covered) roots.emplace_back(HierarchyKey(o), o);
  }
  std::sort(roots.begin(), roots.end());
  // Held as Ref because activating one root may destroy a later one, whose reference then yields
  // null.
  std::vector<Ref<Object>> order;
  order.reserve(roots.size());
  for (auto& [key, o] : roots) order.emplace_back(o);
  for (auto& ref : order)
    if (Object* o = ref.Get()) ActivateTree(o);
}

namespace {

void CollectPostOrder(Object* o, std::vector<Object*>& out) {
  // Children come before their parent, so teardown runs from the leaves up.
  for (int i = 0; i < o->childCount(); ++i) CollectPostOrder(&o->GetChild(i), out);
  out.push_back(o);
}

}  // namespace

void Lifecycle::DestroyObjectNow(Object* o) {
  if (!o || o->destroyed_) return;
  Engine::State& s = S();
  std::vector<Object*> order;
  CollectPostOrder(o, order);
  // The whole subtree is marked before any callback, so a nested destroy of any member returns at
  // once and none of its components can be activated again.
  for (Object* x : order) x->destroyed_ = true;
  for (Object* x : order) {
    // Three passes: all components are disabled first, then all get OnDestroy, and only then are
    // they unregistered and their references expired. An OnDestroy can therefore still reach its
    // sibling components.
    auto& comps = x->components_;
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->Alive() || c->destroying_) continue;
      c->destroying_ = true;
      DeactivateComponent(c);
    }
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->Alive() || !c->awoken_) continue;
      // Cleared before the call so OnDestroy runs once, even if DestroyComponentNow was already
      // under way for this component. One that never had Awake gets no OnDestroy.
      c->awoken_ = false;
      Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->Alive()) continue;
      c->destroying_ = true;
      Scheduler::StopRoutinesOf(c);
      Scheduler::DropInvokesOf(c);
      Unregister(c);
      c->ExpireRefs();
    }
    x->tornDown_ = true;
    x->ExpireRefs();
  }
  // Detach finds the sibling list through parent_, so parent_ may be cleared only afterwards. The
  // object is parked in deadObjects, still owning its children, because callers up the stack may
  // hold pointers to it.
  std::unique_ptr<Object> owned = Detach(o);
  o->parent_ = nullptr;
  if (owned) s.deadObjects.push_back(std::move(owned));
}

void Lifecycle::DestroyComponentNow(Component* c) {
  if (!c || !c->Alive() || c->destroying_) return;
  c->destroying_ = true;
  DeactivateComponent(c);
  if (c->awoken_) {
    c->awoken_ = false;
    Call(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  Scheduler::StopRoutinesOf(c);
  Scheduler::DropInvokesOf(c);
  Unregister(c);
  c->ExpireRefs();
  // The object keeps owning the dead component until FlushDead, so component indices do not shift
  // under a running loop.
  if (c->object_) S().objectsWithDeadComponents.push_back(c->object_);
}

void Lifecycle::ScheduleDestroy(Object* o, Component* c, float delay) {
  Engine::State& s = S();
  DeferredDestroy d;
  d.object = o;
  d.component = c;
  // -1 marks a request due at the next destroy phase; a delay of 2 at time 10 gives 12.
  d.due = delay > 0 ? s.time + delay : -1;
  s.destroys.push_back(std::move(d));
}

void Lifecycle::RunDestroyPhase() {
  Engine::State& s = S();
  // Destroying may schedule more (an OnDestroy that destroys another object): those go in this frame too.
  for (int pass = 0; pass < 64 && !s.destroys.empty(); ++pass) {
    std::vector<DeferredDestroy> due, later;
    for (auto& d : s.destroys) (d.due < 0 || d.due <= s.time ? due : later).push_back(std::move(d));
    s.destroys = std::move(later);
    if (due.empty()) break;
    for (auto& d : due) {
      if (Object* o = d.object.Get())
        DestroyObjectNow(o);
      else if (Component* c = d.component.Get())
        DestroyComponentNow(c);
    }
  }
}

void Lifecycle::RunStartPhase() {
  Engine::State& s = S();
  if (s.pendingStart.empty()) return;
  auto& batch = s.startBatch;
  batch.clear();
  // Components queued by a Start in this batch land in the emptied pendingStart and wait for the
  // next start phase.
  batch.swap(s.pendingStart);
  std::sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
  for (Component* c : batch) {
    // Cleared before the checks, so a component skipped here can be queued again by a later
    // activation.
    c->startQueued_ = false;
    if (!c->Alive() || c->destroying_ || c->started_) continue;
    // A component switched off before its Start waits for its next OnEnable.
    if (!c->enabled_ || !c->object_->activeInHierarchy_) continue;
    c->started_ = true;
    Call(c, "Start", [c] { c->Start(); });
  }
  batch.clear();
}

void Lifecycle::RunUpdatePhase(bool late) {
  Engine::State& s = S();
  auto& list = late ? s.lateUpdaters : s.updaters;
  // Components added during the loop sit past n and wait for the next frame.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Null entries are components unregistered since the last compaction. The flags are checked
    // per component because an earlier Update may have changed them.
    if (!c || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    if (late)
      Call(c, "LateUpdate", [c] { c->LateUpdate(); });
    else
      Call(c, "Update", [c] { c->Update(); });
  }
}

void Lifecycle::RunSystems(FramePhase phase) {
  Engine::State& s = S();
  const size_t n = s.systems.size();
  for (size_t i = 0; i < n; ++i) {
    SystemEntry& e = s.systems[i];
    if (e.dead || e.phase != phase) continue;
    Guarded("frame system", e.call);
  }
}

// Must not run inside a phase loop, since it shrinks the lists those loops index and frees what
// they point to.
void Lifecycle::FlushDead() {
  Engine::State& s = S();
  // First drop every raw pointer to what is about to be freed.
  std::erase_if(s.pendingStart, [](Component* c) {
    if (c->Alive()) return false;
    c->startQueued_ = false;
    return true;
  });
  s.startBatch.clear();
  std::vector<std::unique_ptr<Component>> deadComponents;
  // These raw object pointers are still valid because deadObjects is emptied further down.
  for (Object* o : s.objectsWithDeadComponents) {
    auto& comps = o->components_;
    for (auto& c : comps)
      if (!c->Alive()) deadComponents.push_back(std::move(c));
    std::erase_if(comps, [](auto& c) { return c == nullptr; });
  }
  s.objectsWithDeadComponents.clear();
  if (s.holes) {
    auto compact = [](std::vector<Component*>& list, std::size_t Component::*slot) {
      std::erase(list, nullptr);
      // Slots are rewritten to match the closed gaps: in {A, null, B}, B moves from slot 2 to 1. A
      // stale slot would make Unregister miss its entry.
      for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
    };
    compact(s.all, &Component::slot_);
    compact(s.updaters, &Component::updateSlot_);
    compact(s.lateUpdaters, &Component::lateSlot_);
    s.holes = false;
  }
  std::erase_if(s.routines, [](auto& e) { return e->done; });
  std::erase_if(s.systems, [](auto& e) { return e.dead; });
  deadComponents.clear();
  // Freeing may run destructors that destroy more; go until nothing is left.
  while (!s.deadObjects.empty()) {
    // Moved out before freeing, so a destructor that adds to deadObjects does not alter the vector
    // being cleared.
    auto dead = std::move(s.deadObjects);
    s.deadObjects.clear();
    dead.clear();
  }
  s.deadScenes.clear();
}

}  // namespace engine
