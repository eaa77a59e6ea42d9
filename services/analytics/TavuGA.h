#pragma once
// TavuGA: the game's analytics vocabulary over the analytics SDK. Level start and completion also
// go to the publisher tracker first. Main thread only.
//
// "PlaytimeGA" holds the game time (scaled, seconds since launch) of the last level start,
// completion or failure; a completion or failure sends the whole seconds since then. A stored
// time later than the current game time comes from an earlier run, so the measure counts from
// launch (0) instead of going negative.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/analytics/TavuGATypes.h"

namespace services::Tavu {

class TavuGA {
 public:
  TavuGA() = delete;

  static constexpr const char* kPlaytimeKey = "PlaytimeGA";

  static void ProgressStart(int level);
  static void ProgressComplete(int level);
  static void ProgressFail(int level);

  // Used by TavuAnalyticsManager as well.
  static void WebCondition();
  static void TimeStamp();

  // Initialise, start a session, then WebCondition and TimeStamp.
  static void OnInit();

  static void CurrencyIncrease(Currency currency, int amount, const std::string& reason,
                               const std::string& detail);
  static void CurrencyIncrease(Currency currency, int amount, Reason reason, const std::string& detail);
  static void CurrencyDecrease(Currency currency, int amount, const std::string& reason,
                               const std::string& detail);
  static void CurrencyDecrease(Currency currency, int amount, Reason reason, const std::string& detail);
  static void ItemIncrease(GameItem item, int amount, const std::string& reason, const std::string& detail);
  static void ItemIncrease(GameItem item, int amount, Reason reason, const std::string& detail);
  static void ItemDecrease(GameItem item, int amount, const std::string& reason, const std::string& detail);
  static void ItemDecrease(GameItem item, int amount, Reason reason, const std::string& detail);

  // Design events whose id is the parts joined by ":" unchanged; the forms ending in a float send
  // it as the event's value.
  static void IndependentEventRecord(const std::string& eventDetailOne);
  static void IndependentEventRecord(const std::string& eventDetailOne, float numberToRecord);
  static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo);
  static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                     float numberToRecord);
  static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                     const std::string& eventDetailThree);
  static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                     const std::string& eventDetailThree, float numberToRecord);
  static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                     const std::string& eventDetailThree, const std::string& eventDetailFour);
  static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                     const std::string& eventDetailThree, const std::string& eventDetailFour,
                                     float numberToRecord);
  static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                     const std::string& eventDetailThree, const std::string& eventDetailFour,
                                     const std::string& eventDetailFive);
  static void IndependentEventRecord(const std::string& eventDetailOne, const std::string& eventDetailTwo,
                                     const std::string& eventDetailThree, const std::string& eventDetailFour,
                                     const std::string& eventDetailFive, float numberToRecord);

  // Whole seconds of game time since the stored "PlaytimeGA" (from 0 when that lies ahead).
  static int ElapsedSeconds(float now, float stored);
  // Whole seconds since 1970-01-01 UTC, truncated toward zero.
  static std::int64_t UnixSeconds();

 private:
  static std::string_view CurrencyEnumToString(Currency currency);
  static std::string_view ReasonEnumToString(Reason reason);
  static std::string_view ItemEnumToString(GameItem item);
  static void Resource(bool increase, std::string_view currency, int amount, std::string_view itemType,
                       const std::string& detail);
  static void Finish(int level, bool complete);
};

}  // namespace services::Tavu
