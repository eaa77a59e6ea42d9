/*
 * Turns formats and error codes into fixed text that outlives the call, since the views point at
 * string literals.
 */
#include "platform/mediation/MediationTypes.h"

namespace platform::mediation {

// QueueImpression puts these strings in the impression's adFormat.
std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return "APPOPEN";
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn
  // about an unhandled one.
  return "INTER";
}

std::string_view ToString(ErrorCode code) {
  switch (code) {
    case ErrorCode::Unspecified:
      return "Unspecified";
    case ErrorCode::NoFill:
      return "NoFill";
    case ErrorCode::NetworkError:
      return "NetworkError";
    case ErrorCode::InvalidAdUnitId:
      return "InvalidAdUnitId";
    case ErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
    case ErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case ErrorCode::SdkNotInitialized:
      return "SdkNotInitialized";
  }
  return "Unspecified";
}

}  // namespace platform::mediation
