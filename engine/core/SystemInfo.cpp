/*
 * Describes the machine, letting callers override the model, type, system and region. Overrides
 * live in one record behind a mutex; the getters for these four look there first, then fall back
 * to a fixed default or to what the system reports. The system text and the unique identifier are
 * computed once per process, while the region is read from the environment on each call without an
 * override. Reset drops overrides but leaves the computed values.
 */
#include <sys/utsname.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Application.h"

namespace engine {

namespace {

struct Overrides {
  std::mutex mutex;
  std::optional<std::string> model, os, region;
  std::optional<DeviceType> type;
};

Overrides& Info() {
  static Overrides overrides;
  return overrides;
}

std::string Unquote(std::string v) {
  // Strips only a matching pair; the size test keeps a lone quote character from counting as both
  // ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

// "Linux 6.1.0 Debian 12": the kernel from uname, the distribution from os-release.
std::string MachineOs() {
  std::string text = "Linux";
  utsname u{};
  if (uname(&u) == 0) {
    text = u.sysname;
    std::string release = u.release;
    size_t end = release.find_first_not_of("0123456789.");
    // Keeps the leading digits and dots, so "6.1.0-18-amd64" becomes "6.1.0". When nothing else
    // follows, end is npos and the whole text stays.
    release = release.substr(0, end);
    if (!release.empty()) text += " " + release;
  }
  std::ifstream in("/etc/os-release");
  std::string line, name, version;
  while (std::getline(in, line)) {
    // Searching backwards from position 0 is a prefix test, so a PRETTY_NAME= line does not match.
    if (line.rfind("NAME=", 0) == 0) name = Unquote(line.substr(5));
    if (line.rfind("VERSION_ID=", 0) == 0) version = Unquote(line.substr(11));
  }
  // Keeps the first word: "Debian GNU/Linux" becomes "Debian".
  name = name.substr(0, name.find(' '));
  if (!name.empty()) text += " " + name;
  if (!name.empty() && !version.empty()) text += " " + version;
  return text;
}

// The territory of the locale ("en_US.UTF-8" -> "US").
std::string MachineRegion() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string locale = v;
    size_t us = locale.find('_');
    // Locales such as "C" carry no territory, so the next variable gets its turn.
    if (us == std::string::npos) continue;
    std::string region = locale.substr(us + 1, 2);
    // Rejects numeric areas: "es_419" yields "41", which is not two capitals.
    if (region.size() == 2 && std::isupper(static_cast<unsigned char>(region[0])) &&
        std::isupper(static_cast<unsigned char>(region[1])))
      return region;
  }
  return "US";
}

}  // namespace

std::string SystemInfo::deviceModel() {
  std::lock_guard lock(Info().mutex);
  return Info().model.value_or("Desktop");
}

DeviceType SystemInfo::deviceType() {
  std::lock_guard lock(Info().mutex);
  return Info().type.value_or(DeviceType::Desktop);
}

std::string SystemInfo::operatingSystem() {
  {
    std::lock_guard lock(Info().mutex);
    if (Info().os) return *Info().os;
  }
  // Built after the lock is released, so reading the system does not block the other getters; the
  // language makes this initialisation happen once across threads.
  static const std::string machine = MachineOs();
  return machine;
}

std::string SystemInfo::region() {
  {
    std::lock_guard lock(Info().mutex);
    if (Info().region) return *Info().region;
  }
  return MachineRegion();
}

std::string SystemInfo::deviceUniqueIdentifier() {
  // Derived from the machine id rather than the id itself, so the raw value never leaves the machine.
  static const std::string id = [] {
    std::string machine;
    std::ifstream in("/etc/machine-id");
    std::getline(in, machine);
    // Covers a missing or empty file; machines in that position share one identifier.
    if (machine.empty()) machine = "unknown-machine";
    auto fnv = [](const std::string& s, std::uint64_t h) {
      for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
      return h;
    };
    std::uint64_t a = fnv("wordwheel:" + machine, 14695981039346656037ull);
    // The second hash starts from the first and covers a different text, giving 32 hex digits in
    // total.
    std::uint64_t b = fnv(machine + ":device", a ^ 0x9E3779B97F4A7C15ull);
    return fmt::format("{:016x}{:016x}", a, b);
  }();
  return id;
}

void SystemInfo::SetDeviceModel(std::string v) {
  std::lock_guard lock(Info().mutex);
  Info().model = std::move(v);
}

void SystemInfo::SetDeviceType(DeviceType v) {
  std::lock_guard lock(Info().mutex);
  Info().type = v;
}

void SystemInfo::SetOperatingSystem(std::string v) {
  std::lock_guard lock(Info().mutex);
  Info().os = std::move(v);
}

void SystemInfo::SetRegion(std::string v) {
  std::lock_guard lock(Info().mutex);
  Info().region = std::move(v);
}

void SystemInfo::Reset() {
  std::lock_guard lock(Info().mutex);
  Info().model.reset();
  Info().os.reset();
  Info().region.reset();
  Info().type.reset();
}

}  // namespace engine
