/*
 * Maps enumerators to fixed texts through switches that have no default case, so a compiler that
 * warns about unhandled enumerators can point at a missing one.
 */
#include "platform/analytics/AnalyticsTypes.h"

namespace platform::analytics {

// The view points at a string literal, so it stays valid for the whole run and a caller may keep
// it.
std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached when status holds a number outside the enumerators, for example
  // static_cast<ProgressionStatus>(7).
  return "Undefined";
}

std::string_view ToString(ResourceFlowType flow) {
  switch (flow) {
    case ResourceFlowType::Source:
      return "Source";
    case ResourceFlowType::Sink:
      return "Sink";
  }
  return "Undefined";
}

std::string_view ToString(AdAction action) {
  switch (action) {
    case AdAction::Clicked:
      return "Clicked";
    case AdAction::Show:
      return "Show";
    case AdAction::FailedShow:
      return "FailedShow";
    case AdAction::RewardReceived:
      return "RewardReceived";
    case AdAction::Request:
      return "Request";
    case AdAction::Loaded:
      return "Loaded";
  }
  // An enumerator added to AdAction without its own case would come out as this text too.
  return "Undefined";
}

std::string_view ToString(AdType type) {
  switch (type) {
    case AdType::Video:
      return "Video";
    case AdType::RewardedVideo:
      return "RewardedVideo";
    case AdType::Playable:
      return "Playable";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::OfferWall:
      return "OfferWall";
    case AdType::Banner:
      return "Banner";
  }
  return "Undefined";
}

}  // namespace platform::analytics
