/*
 * Turns the mouse position and button 0 into enter, exit, down, up and click calls on components.
 * Update feeds ProcessPointer, which hit tests the UI first and the 2D world second, then looks
 * for a handler on the object hit or its parents. The press, the hovered chain and the last hit
 * test are kept between frames. Since a handler may destroy objects, targets are held as Refs
 * across the calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Guarded.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Disabled components do not count, so a search passes over an object whose handlers are all
// disabled and goes on to its parents.
template <class Handler>
bool HasHandler(const Object& o) {
  for (const auto& c : o.components())
    if (c->Alive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

// The target or its nearest parent with a handler of this kind.
template <class Handler>
Object* FindHandlerObject(Object* start) {
  for (Object* o = start; o; o = o->parent())
    if (!o->destroyed() && HasHandler<Handler>(*o)) return o;
  return nullptr;
}

// Calls every handler of this kind on the object; a handler may destroy anything meanwhile.
template <class Handler, class Call>
void Execute(const Ref<Object>& target, PointerEventData& data, const char* event, Call call) {
  Object* o = target.Get();
  if (!o) return;
  // Collected before any call, because a handler may change the component list. Each one is
  // checked again at its turn, as an earlier handler may have destroyed or disabled it.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : o->components())
    if (c->Alive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
      handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<Handler*>(c);
    Guarded(std::string(event) + " of " + TypeName(typeid(*c)), [&] { call(*h, data); });
  }
}

bool Contains(const std::vector<Ref<Object>>& list, const Object* o) {
  return std::any_of(list.begin(), list.end(), [o](const Ref<Object>& r) { return r.Get() == o; });
}

}  // namespace

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UiSystem::Get().AddEventSystem(*this); }

void EventSystem::OnDisable() {
  // A press in progress ends without a click; hovered objects are left.
  Ref<Object> press = data_.pointerPress;
  // Cleared before the handlers run, so one that causes another disable does not get a second
  // OnPointerUp.
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.eligibleForClick = false;
  Execute<IPointerUpHandler>(press, data_, "OnPointerUp",
                             [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
  HandleEnterExit(nullptr);
  overUI_ = false;
  // Makes the first update after enabling test again, even at the same position.
  lastHitValid_ = false;
}

bool EventSystem::IsPointerOverGameObject() const { return overUI_; }

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<Graphic*> out;
  UiSystem* ui = UiSystem::Find();
  if (!ui) return out;
  std::vector<UiDrawItem> items = ui->DrawList();
  // Walked backwards, so the graphic drawn last, on top, comes first.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->blocksRaycasts && it->graphic->Raycast(screen)) out.push_back(it->graphic);
  return out;
}

Object* EventSystem::RaycastUI(Vector2 screen) const {
  UiSystem* ui = UiSystem::Find();
  if (!ui) return nullptr;
  std::vector<UiDrawItem> items = ui->DrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->blocksRaycasts && it->graphic->Raycast(screen)) return &it->graphic->gameObject();
  return nullptr;
}

Object* EventSystem::RaycastWorld(Vector2 screen) const {
  std::vector<Camera*> cameras;
  if (worldCamera) {
    cameras.push_back(worldCamera.Get());
  } else {
    cameras = Camera::allCameras();
    // The camera drawn last is in front.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth > b->depth; });
  }
  for (Camera* cam : cameras) {
    if (!cam || !cam->isActiveAndEnabled()) continue;
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // A layer must pass both masks and not be the ignore layer. If that layer were 2, masks 0b0111
    // and 0b1110 would leave 0b0010.
    int mask = static_cast<int>(cam->cullingMask) & worldEventMask & ~(1 << Physics2D::IgnoreRaycastLayer);
    // The zero direction makes this a test of the single point under the pointer. The first camera
    // with a hit wins.
    RaycastHit2D hit = Physics2D::Raycast({world.x, world.y}, {0, 0}, Physics2D::Infinity, mask);
    if (hit) return &hit.collider->gameObject();
  }
  return nullptr;
}

// Compares the old and new chains of parents and calls only the objects that differ. Moving from
// one child of a panel to another exits the first and enters the second, while the panel hears
// nothing.
void EventSystem::HandleEnterExit(Object* target) {
  std::vector<Ref<Object>> chain;
  for (Object* o = target; o; o = o->parent()) chain.emplace_back(o);
  std::vector<Ref<Object>> old = std::move(hovered_);
  // Replaced before any handler runs, so a handler that leads back here compares against the new
  // chain.
  hovered_ = chain;
  data_.pointerEnter = target;
  for (const Ref<Object>& r : old)
    if (r && !Contains(chain, r.Get()))
      Execute<IPointerExitHandler>(r, data_, "OnPointerExit",
                                   [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
  for (const Ref<Object>& r : chain)
    if (r && !Contains(old, r.Get()))
      Execute<IPointerEnterHandler>(
          r, data_, "OnPointerEnter",
          [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
}

void EventSystem::ProcessPointer(Vector2 position, bool pressed, bool released) {
  // The first position has nothing to compare with, so its delta is zero.
  data_.delta = hasPosition_ ? position - data_.position : Vector2(0, 0);
  data_.position = position;
  hasPosition_ = true;

  // A still pointer keeps its last hit test, unless it presses or releases.
  bool moved = !lastHitValid_ || position != lastHitPosition_;
  if (moved || pressed || released) {
    Object* ui = RaycastUI(position);
    overUI_ = ui != nullptr;
    // The world is tested only when no graphic was hit, so UI shields what lies behind it.
    data_.pointerCurrentRaycast = ui ? ui : RaycastWorld(position);
    lastHitPosition_ = position;
    lastHitValid_ = true;
  }
  // Held as a Ref because the handlers below may destroy the object; its later uses then see null.
  Ref<Object> target = data_.pointerCurrentRaycast;

  if (pressed) {
    // A press whose release was never seen ends first, without a click.
    if (Ref<Object> stale = data_.pointerPress) {
      data_.pointerPress = nullptr;
      Execute<IPointerUpHandler>(stale, data_, "OnPointerUp",
                                 [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    }
    // Hover is updated first, so an object pressed in the frame the pointer reaches it gets
    // OnPointerEnter before OnPointerDown.
    HandleEnterExit(target.Get());
    data_.pressPosition = position;
    data_.eligibleForClick = true;
    data_.used = false;
    data_.rawPointerPress = target;
    Ref<Object> press = FindHandlerObject<IPointerDownHandler>(target.Get());
    if (press) {
      data_.pointerPress = press;
      Execute<IPointerDownHandler>(press, data_, "OnPointerDown",
                                   [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    } else {
      // With no down handler, the click handler's object is remembered instead, so that a release
      // over it can still click.
      data_.pointerPress = FindHandlerObject<IPointerClickHandler>(target.Get());
    }
  }

  if (released) {
    // Copied because an OnPointerUp handler may disable this event system, which clears both
    // fields.
    Ref<Object> press = data_.pointerPress;
    bool eligible = data_.eligibleForClick;
    Execute<IPointerUpHandler>(press, data_, "OnPointerUp",
                               [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    // Searched after OnPointerUp, so a click handler disabled by it gets no click. The result must
    // be the object that took the press: if a child with only a down handler took it, a click
    // handler on its parent is not called.
    Object* clickObject = FindHandlerObject<IPointerClickHandler>(target.Get());
    if (press && eligible && clickObject == press.Get())
      Execute<IPointerClickHandler>(
          press, data_, "OnPointerClick",
          [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    // Cleared last, so click handlers can still read which object was pressed.
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.eligibleForClick = false;
  }

  // Runs even without a new hit test, so hover is dropped when the target has been destroyed. An
  // unchanged chain calls nothing.
  HandleEnterExit(target.Get());
}

void EventSystem::Update() {
  // With several event systems enabled only the current one reads the input, so a press is not
  // delivered twice.
  if (current() != this) return;
  Vector3 m = Input::mousePosition();
  ProcessPointer({m.x, m.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
}

}  // namespace engine
