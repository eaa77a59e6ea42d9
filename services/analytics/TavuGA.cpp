/*
 * Translates game events into the analytics SDK's progression, resource and design events. Level
 * starts and completions go to DravGameAnalyticsManager before the SDK, failures to the SDK alone.
 * ProgressStart stores the game time in Prefs under kPlaytimeKey; Finish reads it, sends the
 * difference and overwrites it with the current time, so each level result depends on the mark
 * left by the call before it. Currency and item changes all pass through Resource, after the enum
 * helpers have turned their values into text.
 */
#include "services/analytics/TavuGA.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "platform/analytics/Analytics.h"
#include "services/analytics/DravGameAnalyticsManager.h"

namespace services::Tavu {

namespace {

using platform::analytics::Analytics;
using platform::analytics::ProgressionStatus;
using platform::analytics::ResourceFlowType;

// The number is not padded: 7 gives "Level7" and 12 gives "Level12".
std::string LevelName(int level) { return "Level" + std::to_string(level); }

// Takes addresses so that no part is copied into the list; they must be non-null and outlive the
// call. The flag, rather than a test for an empty id, decides on the separator, so empty parts
// keep their place: "Shop", "", "Open" gives "Shop::Open".
std::string Join(std::initializer_list<const std::string*> parts) {
  std::string id;
  bool first = true;
  for (const std::string* part : parts) {
    if (!first) id += ':';
    id += *part;
    first = false;
  }
  return id;
}

}  // namespace

// With now 130.9 and stored 100.2 the result is 30; with now 42.8 and stored 500 the mark is
// ignored and the result is 42.
int TavuGA::ElapsedSeconds(float now, float stored) {
  double from = static_cast<double>(stored);
  // A stored time ahead of now (or unreadable) is from an earlier run: measure from launch.
  if (!std::isfinite(from) || from > now) from = 0;
  double elapsed = std::floor(static_cast<double>(now) - from);
  // Converting a double beyond int's range is undefined behaviour, so the cap must come before the
  // cast. No lower cap is needed while now is not negative, because from never exceeds it here.
  if (elapsed > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(elapsed);
}

std::int64_t TavuGA::UnixSeconds() { return engine::DateTime::UtcNow().UnixMs() / 1000; }

void TavuGA::ProgressStart(int level) {
  // Instance() creates the tracker if there is none yet. A report it refuses is only logged, and
  // the SDK event below is still sent.
  DravGameAnalyticsManager::Instance().TrackGameLevelStart(std::to_string(level));
  Analytics::AddProgressionEvent(ProgressionStatus::Start, LevelName(level));
  // Replaces the mark left by the previous level's end, so time spent between levels is not
  // counted in this one.
  engine::Prefs::SetFloat(kPlaytimeKey, engine::Time::time());
  engine::Log::Info(LevelName(level) + " Start");
}

void TavuGA::ProgressComplete(int level) {
  DravGameAnalyticsManager::Instance().TrackGameLevelSuccessful(std::to_string(level));
  Finish(level, true);
}

void TavuGA::ProgressFail(int level) { Finish(level, false); }

void TavuGA::Finish(int level, bool complete) {
  // Read once, so that the end of this measure is exactly the start of the next. A start at 100, a
  // failure at 130 and a completion at 175 without a new start send 30 and then 45, not 75.
  const float now = engine::Time::time();
  // With nothing stored the default 0 makes the measure count from launch.
  const int elapsed = ElapsedSeconds(now, engine::Prefs::GetFloat(kPlaytimeKey, 0.0f));
  Analytics::AddProgressionEvent(complete ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                 LevelName(level), "Time", elapsed);
  engine::Prefs::SetFloat(kPlaytimeKey, now);
  engine::Log::Info(LevelName(level) + (complete ? " Complete" : " Fail"));
}

void TavuGA::WebCondition() {
  const char* name = nullptr;
  switch (engine::Application::internetReachability()) {
    case engine::NetworkReachability::NotReachable:
      name = "NoInternet";
      break;
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      name = "CellularData";
      break;
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      name = "Wi-Fi";
      break;
  }
  // A reachability value outside the three cases leaves name null, and then neither an event nor a
  // log line is produced.
  if (!name) return;
  Analytics::AddDesignEvent(name);
  engine::Log::Info(name);
}

void TavuGA::TimeStamp() {
  const std::int64_t seconds = UnixSeconds();
  // A double carries today's seconds exactly (a float would round them to 128 s).
  Analytics::AddDesignEvent("TimeStamp", static_cast<double>(seconds));
  engine::Log::Info(fmt::format("当前时间戳: {}", seconds));
}

// Does in one call what TavuAnalyticsManager spreads over Awake and Start. Initialisation and the
// session come first because the two reports after them send events.
void TavuGA::OnInit() {
  Analytics::Initialize();
  Analytics::StartSession();
  WebCondition();
  TimeStamp();
}

// The views returned here and by the two helpers below refer to string literals or a static table,
// so they stay valid after the call. An unlisted number falls back to "Coin".
std::string_view TavuGA::CurrencyEnumToString(Currency currency) {
  switch (currency) {
    case Currency::Coin:
      return "Coin";
    case Currency::Money:
      return "Money";
    case Currency::Diamond:
      return "Diamond";
    case Currency::Heart:
      return "Heart";
    case Currency::Star:
      return "Star";
    case Currency::Flower:
      return "Flower";
  }
  return "Coin";
}

// These texts are what the reports carry, so renaming an enumerator does not change them, while
// editing a literal does. An unlisted number gives "DailyReward".
std::string_view TavuGA::ReasonEnumToString(Reason reason) {
  switch (reason) {
    case Reason::DailyReward:
      return "DailyReward";
    case Reason::LevelPassReward:
      return "LevelPassReward";
    case Reason::LevelPassRewardDouble:
      return "LevelPassRewardDouble";
    case Reason::VideoReward:
      return "VideoReward";
    case Reason::TaskReward:
      return "TaskReward";
    case Reason::LevelUpReward:
      return "LevelUpReward";
    case Reason::InGameReward:
      return "InGameReward";
    case Reason::LuckyWheelReward:
      return "LuckyWheelReward";
    case Reason::BuildingOutput:
      return "BuildingOutput";
    case Reason::TreasureReward:
      return "TreasureReward";
    case Reason::Upgrade:
      return "Upgrade";
    case Reason::StorePurchase:
      return "StorePurchase";
    case Reason::SpecialLevelCost:
      return "SpecialLevelCost";
    case Reason::BuyItem:
      return "BuyItem";
    case Reason::Unlock:
      return "Unlock";
    case Reason::Use:
      return "Use";
  }
  return "DailyReward";
}

// The enumerator's number is the table position: 0 gives "Item001", 10 gives "Item011", and 11
// falls back to "Item001". A new item therefore needs its entry at the matching position.
std::string_view TavuGA::ItemEnumToString(GameItem item) {
  static constexpr std::string_view kNames[] = {"Item001", "Item002", "Item003", "Item004",
                                                "Item005", "Item006", "Item007", "Item008",
                                                "Item009", "Item010", "Item011"};
  const auto index = static_cast<std::size_t>(item);
  // A negative number turns into a huge unsigned index, so this one comparison covers both ends.
  return index < std::size(kNames) ? kNames[index] : kNames[0];
}

// Direction comes from the flag alone and amount is passed with its sign unchanged, so callers
// give a positive amount for a decrease too: 50 coins spent logs "Coin-50".
void TavuGA::Resource(bool increase, std::string_view currency, int amount, std::string_view itemType,
                      const std::string& detail) {
  // A float holds whole numbers exactly up to 16,777,216; above that the SDK may get a rounded
  // amount, while the log line prints the int.
  Analytics::AddResourceEvent(increase ? ResourceFlowType::Source : ResourceFlowType::Sink, currency,
                              static_cast<float>(amount), itemType, detail);
  engine::Log::Info(fmt::format("{}{}{}", currency, increase ? "+" : "-", amount));
}

// The reason travels in the itemType position. This form sends the caller's text as it is, which
// allows reasons outside the Reason enumeration.
void TavuGA::CurrencyIncrease(Currency currency, int amount, const std::string& reason,
                              const std::string& detail) {
  Resource(true, CurrencyEnumToString(currency), amount, reason, detail);
}
void TavuGA::CurrencyIncrease(Currency currency, int amount, Reason reason, const std::string& detail) {
  Resource(true, CurrencyEnumToString(currency), amount, ReasonEnumToString(reason), detail);
}
void TavuGA::CurrencyDecrease(Currency currency, int amount, const std::string& reason,
                              const std::string& detail) {
  Resource(false, CurrencyEnumToString(currency), amount, reason, detail);
}
void TavuGA::CurrencyDecrease(Currency currency, int amount, Reason reason, const std::string& detail) {
  Resource(false, CurrencyEnumToString(currency), amount, ReasonEnumToString(reason), detail);
}
// An item takes the place of the currency, so items and currencies share one kind of event: 3 of
// the item numbered 0 logs "Item001+3".
void TavuGA::ItemIncrease(GameItem item, int amount, const std::string& reason, const std::string& detail) {
  Resource(true, ItemEnumToString(item), amount, reason, detail);
}
void TavuGA::ItemIncrease(GameItem item, int amount, Reason reason, const std::string& detail) {
  Resource(true, ItemEnumToString(item), amount, ReasonEnumToString(reason), detail);
}
void TavuGA::ItemDecrease(GameItem item, int amount, const std::string& reason, const std::string& detail) {
  Resource(false, ItemEnumToString(item), amount, reason, detail);
}
void TavuGA::ItemDecrease(GameItem item, int amount, Reason reason, const std::string& detail) {
  Resource(false, ItemEnumToString(item), amount, ReasonEnumToString(reason), detail);
}

// The forms without a float use the SDK call that takes no value, which is not the same as sending
// 0.
void TavuGA::IndependentEventRecord(const std::string& a) { Analytics::AddDesignEvent(a); }
void TavuGA::IndependentEventRecord(const std::string& a, float v) { Analytics::AddDesignEvent(a, v); }
void TavuGA::IndependentEventRecord(const std::string& a, const std::string& b) {
  Analytics::AddDesignEvent(Join({&a, &b}));
}
void TavuGA::IndependentEventRecord(const std::string& a, const std::string& b, float v) {
  Analytics::AddDesignEvent(Join({&a, &b}), v);
}
void TavuGA::IndependentEventRecord(const std::string& a, const std::string& b, const std::string& c) {
  Analytics::AddDesignEvent(Join({&a, &b, &c}));
}
void TavuGA::IndependentEventRecord(const std::string& a, const std::string& b, const std::string& c,
                                    float v) {
  Analytics::AddDesignEvent(Join({&a, &b, &c}), v);
}
void TavuGA::IndependentEventRecord(const std::string& a, const std::string& b, const std::string& c,
                                    const std::string& d) {
  Analytics::AddDesignEvent(Join({&a, &b, &c, &d}));
}
void TavuGA::IndependentEventRecord(const std::string& a, const std::string& b, const std::string& c,
                                    const std::string& d, float v) {
  Analytics::AddDesignEvent(Join({&a, &b, &c, &d}), v);
}
// Order matters, since the parts are joined as given: "a", "b", "c", "d", "e" gives "a:b:c:d:e".
void TavuGA::IndependentEventRecord(const std::string& a, const std::string& b, const std::string& c,
                                    const std::string& d, const std::string& e) {
  Analytics::AddDesignEvent(Join({&a, &b, &c, &d, &e}));
}
void TavuGA::IndependentEventRecord(const std::string& a, const std::string& b, const std::string& c,
                                    const std::string& d, const std::string& e, float v) {
  Analytics::AddDesignEvent(Join({&a, &b, &c, &d, &e}), v);
}

}  // namespace services::Tavu
