#pragma once
// The analytics stand-in's test face: while one is alive it receives a copy of every event sent
// (from any thread), in the order they were written.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"

namespace platform::analytics {

class EventCapture {
 public:
  EventCapture();
  ~EventCapture();
  EventCapture(const EventCapture&) = delete;
  EventCapture& operator=(const EventCapture&) = delete;

  std::vector<AnalyticsEvent> Events() const;
  // Only the events of one kind ("design", "progression", "resource", "ad", ...).
  std::vector<AnalyticsEvent> Events(std::string_view kind) const;
  std::size_t Count(std::string_view kind) const;
  void Clear();

  struct State;

 private:
  std::shared_ptr<State> state_;
  int id_;
};

}  // namespace platform::analytics
