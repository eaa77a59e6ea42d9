/*
 * Ties analytics sessions to the component's lifecycle: Awake initialises the SDK before opening a
 * session, and pause and quit send the play time while the session is still open.
 */
#include "services/analytics/TavuAnalyticsManager.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "platform/analytics/Analytics.h"
#include "services/analytics/TavuGA.h"

namespace services::Tavu {

using platform::analytics::Analytics;

void TavuAnalyticsManager::Awake() {
  Analytics::Initialize();
  Analytics::StartSession();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void TavuAnalyticsManager::Start() { OnGameInit(); }

void TavuAnalyticsManager::OnGameInit() {
  TavuGA::WebCondition();
  TavuGA::TimeStamp();
}

void TavuAnalyticsManager::OnApplicationPause(bool paused) {
  if (paused) {
    SendPlaytime();
    Analytics::EndSession();
  } else {
    Analytics::StartSession();
  }
}

void TavuAnalyticsManager::OnApplicationQuit() {
  SendPlaytime();
  Analytics::EndSession();
}

// Sends the running game time, not the session's length: pausing at 95.7 and again at 140.2 sends
// 95, then 140.
void TavuAnalyticsManager::SendPlaytime() {
  Analytics::AddDesignEvent("Playtime", std::floor(static_cast<double>(engine::Time::time())));
}

}  // namespace services::Tavu
