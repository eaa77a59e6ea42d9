/*
 * Converts between UTC milliseconds and calendar fields, in UTC or local time. Values are built
 * from an instant by one function that derives the zone offset, the day number and the fields; the
 * way back recomputes the ticks from the fields, so edits by hand count. The clock and the zone
 * offset can be overridden for the whole process, and a mutex guards both overrides.
 */
#include "engine/core/DateTime.h"

#include <ctime>
#include <mutex>
#include <optional>

#include <fmt/format.h>

namespace engine {

namespace {

struct Clockwork {
  std::mutex mutex;
  std::function<std::int64_t()> now;
  std::optional<int> offsetMinutes;
};

Clockwork& Clocks() {
  static Clockwork clocks;
  return clocks;
}

constexpr std::int64_t kDayMs = 86'400'000;

// Rounds towards minus infinity, where C++ division rounds towards zero: -1 / 1000 is 0, but here
// it gives -1. Times before 1970 depend on this.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years run from March here, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0 and 29 February gives 365.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out of the day count before dividing by 365; without that, days late in
  // the era would land in the wrong year.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::int64_t UtcNowMs() {
  std::function<std::int64_t()> provider;
  {
    std::lock_guard lock(Clocks().mutex);
    // Copied under the lock and called outside it, so a provider may itself use the setters
    // without a deadlock.
    provider = Clocks().now;
  }
  if (provider) return provider();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int OffsetMinutesAt(std::int64_t utcMs) {
  {
    std::lock_guard lock(Clocks().mutex);
    if (Clocks().offsetMinutes) return *Clocks().offsetMinutes;
  }
  std::time_t t = static_cast<std::time_t>(FloorDiv(utcMs, 1000));
  std::tm local{};
  // When the system cannot convert the time, local time falls back to UTC.
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

// Splits an instant into fields. For example, -1 in UTC gives day -1 and 86399999 ms within that
// day, which is 1969-12-31 23:59:59.999.
DateTime Build(std::int64_t utcMs, bool local) {
  DateTime v;
  v.utcMs_ = utcMs;
  v.local_ = local;
  v.ticksMs = utcMs + (local ? std::int64_t{OffsetMinutesAt(utcMs)} * 60'000 : 0);
  std::int64_t days = FloorDiv(v.ticksMs, kDayMs);
  std::int64_t ms = v.ticksMs - days * kDayMs;
  CivilFromDays(days, v.year, v.month, v.day);
  v.hour = static_cast<int>(ms / 3'600'000);
  v.minute = static_cast<int>(ms / 60'000 % 60);
  v.second = static_cast<int>(ms / 1000 % 60);
  v.millisecond = static_cast<int>(ms % 1000);
  return v;
}

// Plain sums without range checks, so an hour of 25 carries over into the next day.
std::int64_t FieldTicks(const DateTime& v) {
  return DaysFromCivil(v.year, v.month, v.day) * kDayMs + std::int64_t{v.hour} * 3'600'000 +
         std::int64_t{v.minute} * 60'000 + std::int64_t{v.second} * 1000 + v.millisecond;
}

}  // namespace

DateTime DateTime::Now() { return Build(UtcNowMs(), true); }

DateTime DateTime::UtcNow() { return Build(UtcNowMs(), false); }

DateTime DateTime::FromUnixMs(std::int64_t ms, bool local) { return Build(ms, local); }

std::int64_t DateTime::UnixMs() const {
  std::int64_t ticks = FieldTicks(*this);
  // Untouched fields return the stored instant. This matters when clocks go back, as the same
  // local time then stands for two instants.
  if (ticks == ticksMs) return utcMs_;
  // Fields set by hand: they are the truth.
  if (!local_) return ticks;
  return ticks - std::int64_t{OffsetMinutesAt(ticks)} * 60'000;
}

std::string DateTime::ToString(const char* format) const {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  std::int64_t days = DaysFromCivil(year, month, day);
  // The 11 is 4 for Thursday plus 7 to keep the sum positive: day 0 gives 4, and day -1 gives 10 %
  // 7 = 3, a Wednesday.
  tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  tm.tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
  if (!format || !*format) return {};
  std::string out(64, '\0');
  // strftime returns 0 both for a buffer that is too small and for an empty result, so the growth
  // is bounded: from 64 bytes to 1 MiB at the eighth try, then an empty string.
  for (int tries = 0; tries < 8; ++tries) {
    size_t n = std::strftime(out.data(), out.size(), format, &tm);
    if (n > 0) {
      out.resize(n);
      return out;
    }
    out.resize(out.size() * 4);
  }
  return {};
}

std::string DateTime::ToIso8601Utc() const {
  // Goes through UnixMs, so local values and fields edited by hand are converted first.
  DateTime u = Build(UnixMs(), false);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", u.year, u.month, u.day, u.hour, u.minute,
                     u.second, u.millisecond);
}

std::optional<DateTime> DateTime::ParseIso8601Utc(std::string_view text) {
  // A 'd' stands for one digit; every other character must match exactly.
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd.dddZ";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
  const int h = number(11, 2), mi = number(14, 2), s = number(17, 2), ms = number(20, 3);
  // February allows 29 in any year here; the round trip below settles leap years.
  static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1 || d > kMonthDays[mo - 1] || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  const std::int64_t days = DaysFromCivil(y, mo, d);
  int cy = 0, cm = 0, cd = 0;
  // 2023-02-29 comes back as 1 March, so its day no longer matches.
  CivilFromDays(days, cy, cm, cd);
  if (cd != d) return std::nullopt;  // 29 February of a common year
  const std::int64_t utc = days * kDayMs + ((h * 60 + mi) * 60 + s) * 1000LL + ms;
  return Build(utc, false);
}

void DateTime::SetNowProvider(std::function<std::int64_t()> utcMs) {
  std::lock_guard lock(Clocks().mutex);
  Clocks().now = std::move(utcMs);
}

// Values already built keep their fields; a local value edited by hand uses the new offset in its
// next UnixMs.
void DateTime::SetLocalOffsetMinutes(int minutes) {
  std::lock_guard lock(Clocks().mutex);
  Clocks().offsetMinutes = minutes;
}

void DateTime::ClearLocalOffset() {
  std::lock_guard lock(Clocks().mutex);
  Clocks().offsetMinutes.reset();
}

}  // namespace engine
