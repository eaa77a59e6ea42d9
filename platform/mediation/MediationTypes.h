#pragma once
// The vocabulary of the ad mediation SDK stand-in: formats, what an event carries, error codes.
#include <string>
#include <string_view>

namespace platform::mediation {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner };
std::string_view ToString(AdFormat format);

enum class ErrorCode {
  Unspecified,
  NoFill,
  NetworkError,
  InvalidAdUnitId,
  FullscreenAdNotReady,
  FullscreenAdAlreadyShowing,
  SdkNotInitialized,
};
// The code's name ("NoFill"), as a log line shows it.
std::string_view ToString(ErrorCode code);

struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName = "Desktop";
  double revenue = 0;
};

struct ErrorInfo {
  ErrorCode code = ErrorCode::Unspecified;
  std::string message;
};

struct Reward {
  std::string label = "reward";
  int amount = 1;
};

enum class BannerPosition { TopCenter, BottomCenter };

// One impression report (a shown advertisement and what it earned).
struct ImpressionData {
  std::string networkName;
  std::string adUnitId;
  std::string adFormat;
  std::string placement;
  double revenue = 0;
  std::string revenuePrecision;
};

}  // namespace platform::mediation
