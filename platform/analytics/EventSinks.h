#pragma once
// Internal to platform/analytics: where sent events go besides the file (the test face).
#include <functional>

#include "platform/analytics/AnalyticsEvent.h"

namespace platform::analytics::detail {

using EventSink = std::function<void(const AnalyticsEvent&)>;
int AddEventSink(EventSink sink);
void RemoveEventSink(int id);

}  // namespace platform::analytics::detail
