/*
 * Collects copies of sent events in a mutex-guarded list shared by the capture and the sink it
 * registers. Readers get copies made under the lock, so later events do not disturb them.
 */
#include "platform/analytics/EventCapture.h"

#include <mutex>

#include "platform/analytics/EventSinks.h"

namespace platform::analytics {

struct EventCapture::State {
  mutable std::mutex mutex;
  std::vector<AnalyticsEvent> events;
};

EventCapture::EventCapture() : state_(std::make_shared<State>()) {
  // Held weakly so that the sink does not keep the list alive: a call that arrives after the
  // capture is gone finds nothing to lock and is dropped.
  std::weak_ptr<State> weak = state_;
  id_ = detail::AddEventSink([weak](const AnalyticsEvent& e) {
    if (auto state = weak.lock()) {
      std::lock_guard lock(state->mutex);
      state->events.push_back(e);
    }
  });
}

EventCapture::~EventCapture() { detail::RemoveEventSink(id_); }

std::vector<AnalyticsEvent> EventCapture::Events() const {
  std::lock_guard lock(state_->mutex);
  return state_->events;
}

std::vector<AnalyticsEvent> EventCapture::Events(std::string_view kind) const {
  std::lock_guard lock(state_->mutex);
  std::vector<AnalyticsEvent> out;
  for (const auto& e : state_->events)
    if (e.event == kind) out.push_back(e);
  return out;
}

std::size_t EventCapture::Count(std::string_view kind) const { return Events(kind).size(); }

void EventCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->events.clear();
}

}  // namespace platform::analytics
