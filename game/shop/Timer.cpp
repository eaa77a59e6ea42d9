/*
 * Counts down the daily special's hour and keeps the remaining time as text. Awake chooses the
 * stored or a new start and begins the one-second tick. Each tick works out the rest from the
 * clock instead of decrementing a counter, so a late tick leaves no lasting error.
 */
#include "game/shop/Timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/economy/TagIDs.h"

namespace game {

std::string Timer::Today() {
  const engine::DateTime now = engine::DateTime::Now();
  return fmt::format("{}年{}月{}日", now.year, now.month, now.day);
}

int Timer::GetSubSeconds(const engine::DateTime& startTimer, const engine::DateTime& endTimer) {
  // Clamped before the cast: a clock set back behind the start gives 0, which shows the full hour,
  // and a huge gap cannot overflow int.
  const std::int64_t seconds = (endTimer.UnixMs() - startTimer.UnixMs()) / 1000;
  return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

void Timer::Awake() {
  const std::string today = Today();
  std::optional<engine::DateTime> stored;
  if (today == engine::Prefs::GetString(TagIDs::LastPlayDate, "")) {
    stored = engine::DateTime::ParseIso8601Utc(engine::Prefs::GetString(TagIDs::StartPlayTime, ""));
    if (!stored) engine::Log::Warning("Timer: the stored start of play cannot be read; today starts afresh");
  }
  if (stored) {
    startPlayTime = *stored;
  } else {
    engine::Prefs::SetString(TagIDs::LastPlayDate, today);
    engine::Prefs::SetInt(TagIDs::HaveWatchVorluAD, 0);
    startPlayTime = engine::DateTime::UtcNow();
    engine::Prefs::SetString(TagIDs::StartPlayTime, startPlayTime.ToIso8601Utc());
  }
  InvokeRepeating(&Timer::Timing, 1, 1);
}

void Timer::OnDestroy() { CancelInvoke(&Timer::Timing); }

void Timer::Timing() {
  // 125 seconds after the start, left is 3475 and the text "57m55s". At exactly 0 the tick still
  // runs on; the next one goes negative, cancels it and leaves zeros.
  const int left = kOfferSeconds - GetSubSeconds(startPlayTime, engine::DateTime::UtcNow());
  int minutes = 0, seconds = 0;
  if (left < 0) {
    CancelInvoke(&Timer::Timing);
  } else {
    minutes = left / 60;
    seconds = left % 60;
  }
  // At zero this text equals ShopPanel::kOfferGone, so the two formats have to change together.
  timeRemaining = fmt::format("{:02}m{:02}s", minutes, seconds);
}

}  // namespace game
