#pragma once
// The vocabulary of the analytics SDK stand-in: event kinds and their names on the wire.
#include <string>
#include <string_view>

namespace platform::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlowType { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(ResourceFlowType flow);
std::string_view ToString(AdAction action);
std::string_view ToString(AdType type);

// One impression report of the mediation SDK, as the subscription receives it.
struct Impression {
  std::string network;
  std::string adUnitId;
  std::string adFormat;
  std::string placement;
  double revenue = 0;
  std::string revenuePrecision;
};

}  // namespace platform::analytics
