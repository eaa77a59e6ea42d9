/*
 * Produces the advertising id and limit flag by re-reading the data directory on each call, so an
 * edit to the settings takes effect without a restart. Current takes the lock and reads the limit
 * setting first; only when tracking is not limited does it go on to KeptId, which reads the stored
 * id or makes one. The lock also guards unkept_, the in-memory fallback shared between calls on
 * one object.
 */
#include "platform/publisher/DesktopAdvertisingId.h"

#include <sys/stat.h>

#include <fmt/format.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"

namespace platform::publisher {
namespace {

// Stored ids end in a newline, which would make 37 characters and fail IsUuid's length check.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

}  // namespace

std::string DesktopAdvertisingId::NewUuid() {
  std::random_device device;
  std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::uint64_t high = random(), low = random();
  // Clears the third group's top digit and sets it to 4, so 0xABCD becomes 0x4BCD.
  high = (high & ~0xF000ull) | 0x4000ull;            // version 4
  // Forces the top two bits to 10, so the fourth group starts with 8, 9, a or b: a top byte of
  // 0xFF becomes 0xBF.
  low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);  // RFC 4122 variant
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                     low >> 48, low & 0xFFFFFFFFFFFFull);
}

// Checks only the 8-4-4-4-12 shape, in either case; the all-zero id passes, so ReadKept rejects it
// separately.
bool DesktopAdvertisingId::IsUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

DesktopAdvertisingId::Value DesktopAdvertisingId::Current() {
  const std::string dataDir = engine::Paths::persistentDataPath();
  std::lock_guard lock(mutex_);
  Value value;
  value.limitAdTracking = LimitAdTracking(dataDir);
  value.id = value.limitAdTracking ? kZeroId : KeptId(dataDir);
  return value;
}

std::optional<std::string> DesktopAdvertisingId::ReadKept(const std::string& path, bool& present) {
  struct stat st {};
  // lstat examines a link itself, so even a dangling one counts as present.
  present = ::lstat(path.c_str(), &st) == 0;
  if (!present) return std::nullopt;
  // A link could point anywhere; only a regular file of our own is read.
  if (S_ISREG(st.st_mode)) {
    if (auto text = engine::FileIO::ReadSettings(path)) {
      std::string id = Trimmed(*text);
      if (IsUuid(id) && id != kZeroId) return id;
    }
  }
  engine::Log::Warning(fmt::format("{} does not hold an advertising id; a new one replaces it", path));
  return std::nullopt;
}

std::string DesktopAdvertisingId::KeptId(const std::string& dataDir) {
  const std::string path = (std::filesystem::path(dataDir) / kIdFile).string();
  bool present = false;
  if (auto id = ReadKept(path, present)) return *id;
  // Keeps the id stable after a failed write; being checked after the file, it yields to a valid
  // id that appears there later.
  if (!unkept_.empty()) return unkept_;
  std::string id = NewUuid();
  if (!present) {
    // Two first starts at once: exactly one id file is made, and the other start reads it.
    auto created = engine::FileIO::CreateNewText(path, id + "\n");
    if (created && *created) return id;
    // Creation succeeded as a call but made no file, because another start got there first.
    if (created) {
      if (auto theirs = ReadKept(path, present)) return *theirs;
    } else {
      engine::Log::Warning(fmt::format("The advertising id cannot be kept ({}); this run uses one of its own",
                                       created.error()));
      unkept_ = id;
      return id;
    }
  }
  // A damaged file, or something that is not a file of ours, is replaced (a link is not followed).
  if (auto status = engine::FileIO::WriteAllText(path, id + "\n"); !status) {
    engine::Log::Warning(
        fmt::format("The advertising id cannot be kept ({}); this run uses one of its own", status.error()));
    unkept_ = id;
  }
  return id;
}

bool DesktopAdvertisingId::LimitAdTracking(const std::string& dataDir) {
  const std::string path = (std::filesystem::path(dataDir) / kConfigFile).string();
  if (!engine::FileIO::Exists(path)) return false;
  auto text = engine::FileIO::ReadSettings(path);
  if (!text) {
    engine::Log::Warning(
        fmt::format("{}; ad tracking counts as limited until advertising.json can be read", text.error()));
    return true;
  }
  // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
  // ends as limited.
  nlohmann::json config = nlohmann::json::parse(*text, nullptr, false);
  if (config.is_object()) {
    auto it = config.find("limitAdTracking");
    // A missing key means not limited, whereas a non-boolean such as "false" in quotes counts as
    // limited.
    if (it == config.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
  }
  engine::Log::Warning(fmt::format(
      "{}: expected {{\"limitAdTracking\": true or false}}; ad tracking counts as limited until it is fixed",
      path));
  return true;
}

}  // namespace platform::publisher
