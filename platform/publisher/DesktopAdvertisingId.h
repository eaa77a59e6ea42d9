#pragma once
// The desktop's advertising id: a random UUID made on first use and kept in
// <data dir>/advertising-id, so it stays the same from run to run. The player limits ad tracking
// with {"limitAdTracking": true} in <data dir>/advertising.json; the id then reads as the
// all-zero id, as on a phone whose user opted out. A damaged id file is replaced by a new id; a
// damaged config counts as limited (the safe reading of a choice we cannot read). When the
// data directory cannot be written the id lives in memory for this run. The file is made
// atomically (of two first starts at once, one makes it and the other reads it), private to the
// user, and a symbolic link in its place is replaced, never followed. Locked.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform::publisher {

class DesktopAdvertisingId {
 public:
  static constexpr const char* kIdFile = "advertising-id";
  static constexpr const char* kConfigFile = "advertising.json";
  static constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

  struct Value {
    std::string id;
    bool limitAdTracking = false;
  };

  // The id and the limit flag as they stand in the data directory now.
  Value Current();

  static std::string NewUuid();  // random, version 4, lower-case
  static bool IsUuid(std::string_view text);

 private:
  std::string KeptId(const std::string& dataDir);
  // The id in the file at `path` when it is a regular file holding one; `present` says whether
  // anything is there at all (logged when it is but holds no id).
  static std::optional<std::string> ReadKept(const std::string& path, bool& present);
  static bool LimitAdTracking(const std::string& dataDir);

  std::mutex mutex_;
  std::string unkept_;  // made when the data directory could not keep one
};

}  // namespace platform::publisher
