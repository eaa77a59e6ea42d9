#pragma once
// Wall-clock dates, injectable for tests. Game time never comes from here (see Time).
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  std::int64_t ticksMs = 0;  // milliseconds since 1970-01-01 in this value's own zone

  static DateTime Now();  // local time
  static DateTime UtcNow();
  static DateTime FromUnixMs(std::int64_t ms, bool local);
  std::int64_t UnixMs() const;                                        // the instant, in UTC milliseconds
  std::string ToString(const char* fmt = "%Y-%m-%d %H:%M:%S") const;  // strftime format
  std::string ToIso8601Utc() const;                                   // 2026-12-27T12:00:00.000Z
  // Reads back exactly the form ToIso8601Utc writes (the instant, as UTC); none for any other text.
  static std::optional<DateTime> ParseIso8601Utc(std::string_view text);

  // Tests: fix the clock; null restores the system clock. The function gives UTC Unix ms.
  static void SetNowProvider(std::function<std::int64_t()> utcMs);
  // Tests: the local zone's offset from UTC in minutes; the default reads the system zone.
  static void SetLocalOffsetMinutes(int minutes);
  static void ClearLocalOffset();

  std::int64_t utcMs_ = 0;
  bool local_ = true;
};

}  // namespace engine
