#pragma once
// The publisher tracker's reporting side: the state every report reads (package name, advertising
// id, the initialised flag, the debug switch) and the reports to the Java tracking library. The
// scene component DravGameAnalyticsManager owns one and forwards to it; the bridge provider's
// exposure reports reach it from the bridge's Java thread through
// DravGameAnalyticsManager::Existing(), so every field is locked or atomic and the object lives
// as long as someone holds it, even past its component.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

namespace services {

class DravTracker {
 public:
  enum class AdSDK { Max = 0, Admob = 1, DRAV = 2, Other = 3 };
  enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3, Native = 4 };
  enum class Currency { USD = 0, USD_Cent = 1, Micro_USD = 2 };

  static constexpr const char* kTrackUtils = "com.kelvo.track.TrackUtils";
  // The id reported when there is none, and the one that counts as no id in the cache.
  static constexpr const char* kZeroGAID = "00000000-0000-0000-0000-000000000000";
  static constexpr const char* kLogPrefix = "[DRAV Analytics] ";

  // The texts sent on the wire; a number outside the enumeration gives the first value's text.
  static std::string SdkText(AdSDK sdk);
  static std::string FormatText(AdFormat format);
  static std::string CurrencyText(Currency currency);
  // What the logs show of an advertising id: "3f2a****9c1d"; the all-zero id in full.
  static std::string MaskGAID(std::string_view id);
  // From now on no log line shows this id whole: in any letter case, with or without its dashes
  // (engine::Log::Conceal). Called the moment an id is read, before anything can quote it.
  static void ConcealGAID(std::string_view id);

  std::string PackageName() const;
  void SetPackageName(std::string name);  // no log line; see DravGameAnalyticsManager::SetPackageName
  std::string GAID() const;
  void SetGAID(std::string id);
  bool IsInitialized() const { return initialized_.load(std::memory_order_acquire); }
  void MarkInitialized() { initialized_.store(true, std::memory_order_release); }
  bool enableDebugLogs() const { return debugLogs_.load(std::memory_order_relaxed); }
  void SetEnableDebugLogs(bool on) { debugLogs_.store(on, std::memory_order_relaxed); }

  // "[DRAV Analytics] " lines: debug ones only while enableDebugLogs, errors always.
  void Debug(std::string_view text) const;
  void Error(std::string_view text) const;

  // Refused with "DRAV Analytics not initialized" until the id step is done; a failing Java call
  // is logged and never reaches the caller.
  void TrackGameLevelStart(const std::string& levelNumber);
  void TrackGameLevelSuccessful(const std::string& levelNumber);
  void TrackGameLevelFailed(const std::string& levelNumber);
  void TrackAdExposeRevenue(AdSDK adSdk, AdFormat adFormat, const std::string& adPlacement, int revenue,
                            Currency currency);

 private:
  struct LevelEvent;
  void TrackLevel(const LevelEvent& event, const std::string& levelNumber);

  mutable std::mutex mutex_;  // the two texts
  std::string packageName_;
  std::string cachedGAID_;
  std::atomic<bool> initialized_{false};
  std::atomic<bool> debugLogs_{true};
};

}  // namespace services
