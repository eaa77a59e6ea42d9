#pragma once
// One recorded analytics event: its kind ("design", "progression", ...), its fields and the UTC
// time stamp it was written with. The file line is fields + {"ts", "event"} as one JSON object.
#include <string>

#include <nlohmann/json.hpp>

namespace platform::analytics {

struct AnalyticsEvent {
  std::string event;
  nlohmann::json fields = nlohmann::json::object();
  std::string ts;  // ISO-8601 UTC

  // The line written to analytics.jsonl.
  nlohmann::json Line() const;
  // A field as text ("" when absent), for short test checks.
  std::string Text(const std::string& key) const;
};

}  // namespace platform::analytics
