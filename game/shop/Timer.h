#pragma once
// The daily special's hour. The day's first start of the game (a new local calendar date) stores
// the start and opens the offer again; later starts that day count from the stored start, so
// closing the game does not stop the hour. The start is stored as a UTC instant: a change of time
// zone or summer time does not move it. A stored start that cannot be read counts as a new day.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace game {

class Timer : public engine::Component {
 public:
  static constexpr int kOfferSeconds = 3600;

  std::string timeRemaining;       // "MMmSSs"; empty until the first tick
  engine::DateTime startPlayTime;  // the day's first start

  // Whole seconds from startTimer to endTimer; 0 when endTimer is earlier.
  static int GetSubSeconds(const engine::DateTime& startTimer, const engine::DateTime& endTimer);
  // Today's local date as "LastPlayDate" holds it (year, month and day without leading zeros).
  static std::string Today();
  void Timing();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
