#pragma once
// The publisher's tracking library, "com.kelvo.track.TrackUtils", as an emulated Java class:
//   static trackGameLevelStart(String packageName, String gaid, String level)
//   static trackGameLevelSuccessful(String packageName, String gaid, String level)
//   static trackGameLevelFailed(String packageName, String gaid, String level)
//   static trackAdExposeRevenue(String packageName, String gaid, int revenue, String currency,
//                               String adFormat, String adPlacement, String adSdk)
// On the desktop each call is one line of <data dir>/tracking.jsonl: "ts", "event" (the method
// name) and the arguments by name. The advertising id is written masked (first and last four
// characters); the all-zero id stays readable. A file that cannot be written raises
// java.io.IOException.
#include <string>
#include <string_view>

#include "platform/java/ClassRegistry.h"

namespace platform::publisher {

class TrackUtils {
 public:
  static constexpr const char* kClassName = "com.kelvo.track.TrackUtils";
  static constexpr const char* kFileName = "tracking.jsonl";

  static void Register(java::ClassRegistry& registry);
  // "3f2a****9c1d" for a full id; short ids and the all-zero id as they are.
  static std::string MaskId(std::string_view id);
};

}  // namespace platform::publisher
