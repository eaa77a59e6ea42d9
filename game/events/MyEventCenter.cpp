/*
 * Supplies the untemplated parts of the event hub: event names for its error texts, the cleanup
 * after a removal and a listener count.
 */
#include "game/events/MyEventCenter.h"

namespace game {

const char* EventName(MyEventType type) {
  switch (type) {
    case MyEventType::ChangeCircleColliderRadius:
      return "ChangeCircleColliderRadius";
    case MyEventType::SmallCircleColliderSwitch:
      return "SmallCircleColliderSwitch";
    case MyEventType::MapButtonSwitch:
      return "MapButtonSwitch";
    case MyEventType::CloseCanvasOverLayer:
      return "CloseCanvasOverLayer";
    case MyEventType::GuideChangeSortOpen:
      return "GuideChangeSortOpen";
    case MyEventType::GuideChangeSortClose:
      return "GuideChangeSortClose";
    case MyEventType::OpenGuide:
      return "OpenGuide";
    case MyEventType::CloseGuide:
      return "CloseGuide";
    case MyEventType::UseHammer:
      return "UseHammer";
    case MyEventType::LockRandomButton:
      return "LockRandomButton";
    case MyEventType::UnlockRandomButton:
      return "UnlockRandomButton";
    case MyEventType::PropSwitch:
      return "PropSwitch";
  }
  return "Unknown";
}

// Drops the slot once RemoveListener() has emptied it. Broadcast() returns quietly for an event
// with no slot but throws for a slot without a value, so the emptied one must not stay.
void MyEventCenter::OnListenerRemoved(MyEventType eventType) {
  auto it = Table().find(eventType);
  if (it != Table().end() && !it->second.value) Table().erase(it);
}

size_t MyEventCenter::ListenerCount(MyEventType eventType) {
  auto it = Table().find(eventType);
  if (it == Table().end() || !it->second.value) return 0;
  // The value is a void pointer here; the function stored by Slot::Of() knows its exact type.
  return it->second.count(it->second.value.get());
}

}  // namespace game
