/*
 * Turns level and advertisement events into static calls on the Java class named by kTrackUtils,
 * adding the package name and advertising id held here. A report first checks the initialised
 * flag, then copies both texts under mutex_, drops the lock and only then calls Java, so a slow
 * call does not hold up a thread that reads or sets them. The level reports share TrackLevel and
 * differ just in their LevelEvent, while the exposure report has a path of its own for its extra
 * arguments.
 */
#include "services/analytics/DravTracker.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/Log.h"
#include "platform/java/JavaClass.h"

namespace services {

// tracking and failed are prefixes that get the level number or the exception text appended, hence
// their trailing space; tracked is a whole line. The struct keeps bare pointers, so it must be
// filled with string literals.
struct DravTracker::LevelEvent {
  const char* method;
  const char* tracking;  // "Tracking Game Level {} - Level: "
  const char* tracked;
  const char* failed;
};

namespace {

constexpr const char* kNotInitialized = "DRAV Analytics not initialized";

}  // namespace

// Max shares the final return with out-of-range numbers. Without a default label, a compiler that
// checks switches can point out an enumerator that has no text yet.
std::string DravTracker::SdkText(AdSDK sdk) {
  switch (sdk) {
    case AdSDK::Admob:
      return "Admob";
    case AdSDK::DRAV:
      return "DRAV";
    case AdSDK::Other:
      return "Other";
    case AdSDK::Max:
      break;
  }
  return "Max";
}

std::string DravTracker::FormatText(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::AppOpen:
      return "App Open";
    case AdFormat::Native:
      return "Native";
    case AdFormat::Interstitial:
      break;
  }
  return "Interstitial";
}

std::string DravTracker::CurrencyText(Currency currency) {
  switch (currency) {
    case Currency::USD_Cent:
      return "USD_Cent";
    case Currency::Micro_USD:
      return "Micro_USD";
    case Currency::USD:
      break;
  }
  return "USD";
}

std::string DravTracker::MaskGAID(std::string_view id) {
  // The length test also keeps size() - 4 from wrapping below zero. Up to 8 characters, the first
  // four and last four would cover the whole id; with 9, "abcdefghi" becomes "abcd****fghi".
  if (id == kZeroGAID || id.size() <= 8) return std::string(id);
  return fmt::format("{}****{}", id.substr(0, 4), id.substr(id.size() - 4));
}

std::string DravTracker::PackageName() const {
  std::lock_guard lock(mutex_);
  return packageName_;
}

void DravTracker::SetPackageName(std::string name) {
  std::lock_guard lock(mutex_);
  packageName_ = std::move(name);
}

std::string DravTracker::GAID() const {
  std::lock_guard lock(mutex_);
  return cachedGAID_;
}

void DravTracker::ConcealGAID(std::string_view id) {
  // The all-zero id stands for "no id", so it stays readable in the log.
  if (id.empty() || id == kZeroGAID) return;
  engine::Log::Conceal(id);
  std::string bare;
  for (char c : id)
    if (c != '-') bare += c;
  // The dashless form is a different text and is registered separately, but only when removing
  // dashes changed something.
  if (bare.size() != id.size()) engine::Log::Conceal(bare);
}

void DravTracker::SetGAID(std::string id) {
  // Runs before the id is stored, so no other thread can fetch it through GAID() and log it first,
  // and before the move, which leaves id unspecified.
  ConcealGAID(id);
  std::lock_guard lock(mutex_);
  cachedGAID_ = std::move(id);
}

void DravTracker::Debug(std::string_view text) const {
  if (enableDebugLogs() && engine::Log::DevelopmentEnabled())
    engine::Log::Debug(fmt::format("{}{}", kLogPrefix, text));
}

// A Java message may quote the id it was given: the log shows it masked (ConcealGAID).
void DravTracker::Error(std::string_view text) const {
  engine::Log::Error(fmt::format("{}{}", kLogPrefix, text));
}

void DravTracker::TrackLevel(const LevelEvent& event, const std::string& levelNumber) {
  // A refused report is dropped, not queued. The acquire load pairs with the release in
  // MarkInitialized(), so a thread that sees true also sees what was written before it.
  if (!IsInitialized()) {
    Error(kNotInitialized);
    return;
  }
  Debug(event.tracking + levelNumber);
  try {
    std::string packageName, gaid;
    {
      // Copying under the lock keeps a setter on another thread from changing a string halfway
      // through the read.
      std::lock_guard lock(mutex_);
      packageName = packageName_;
      gaid = cachedGAID_;
    }
    platform::java::JavaClass(kTrackUtils).CallStatic(event.method, packageName, gaid, levelNumber);
    Debug(event.tracked);
  } catch (const std::exception& e) {
    Error(std::string(event.failed) + e.what());
  }
}

void DravTracker::TrackGameLevelStart(const std::string& levelNumber) {
  static constexpr LevelEvent kStart{
      "trackGameLevelStart", "Tracking Game Level Start - Level: ", "Game level start tracked successfully",
      "Failed to track game level start: "};
  TrackLevel(kStart, levelNumber);
}

void DravTracker::TrackGameLevelSuccessful(const std::string& levelNumber) {
  static constexpr LevelEvent kSuccessful{
      "trackGameLevelSuccessful",
      "Tracking Game Level Successful - Level: ", "Game level successful tracked successfully",
      "Failed to track game level successful: "};
  TrackLevel(kSuccessful, levelNumber);
}

void DravTracker::TrackGameLevelFailed(const std::string& levelNumber) {
  static constexpr LevelEvent kFailed{"trackGameLevelFailed", "Tracking Game Level Failed - Level: ",
                                      "Game level failed tracked successfully",
                                      "Failed to track game level failed: "};
  TrackLevel(kFailed, levelNumber);
}

void DravTracker::TrackAdExposeRevenue(AdSDK adSdk, AdFormat adFormat, const std::string& adPlacement,
                                       int revenue, Currency currency) {
  if (!IsInitialized()) {
    Error(kNotInitialized);
    return;
  }
  const std::string sdk = SdkText(adSdk), format = FormatText(adFormat), money = CurrencyText(currency);
  Debug(fmt::format(
      "Tracking Ad Expose Revenue - SDK: {0}, Format: {1}, Placement: {2}, Revenue: {3}, Currency: {4}", sdk,
      format, adPlacement, revenue, money));
  // For example, Admob, Rewarded, "p1", 1500, Micro_USD reaches Java after the two texts as 1500,
  // "Micro_USD", "Rewarded", "p1", "Admob". The number is passed unconverted; only the currency
  // text tells its unit.
  try {
    std::string packageName, gaid;
    {
      std::lock_guard lock(mutex_);
      packageName = packageName_;
      gaid = cachedGAID_;
    }
    // The library's order, not this operation's.
    platform::java::JavaClass(kTrackUtils)
        .CallStatic("trackAdExposeRevenue", packageName, gaid, revenue, money, format, adPlacement, sdk);
    Debug("Ad expose revenue tracked successfully");
  } catch (const std::exception& e) {
    Error(std::string("Failed to track ad expose revenue: ") + e.what());
  }
}

}  // namespace services
