/*
 * Turns an event into one flat JSON object and reads single fields back as text.
 */
#include "platform/analytics/AnalyticsEvent.h"

namespace platform::analytics {

nlohmann::json AnalyticsEvent::Line() const {
  nlohmann::json line = fields.is_object() ? fields : nlohmann::json::object();
  // Written after the fields are copied, so a field named "ts" or "event" gives way.
  line["ts"] = ts;
  line["event"] = event;
  return line;
}

std::string AnalyticsEvent::Text(const std::string& key) const {
  if (!fields.is_object()) return "";
  auto it = fields.find(key);
  if (it == fields.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

}  // namespace platform::analytics
