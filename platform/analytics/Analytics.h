#pragma once
// The analytics SDK stand-in: one per process, behind static calls, as the SDK's own facade.
//
// Desktop behaviour: every event is appended as one JSON line to <data dir>/analytics.jsonl with
// a UTC time stamp ("ts") and its fields; the file is only ever appended to. Events are sent
// whether or not Initialize has run, from any thread (the ad bridge's callbacks send from its
// Java thread).
//
// Remote configuration: Initialize (idempotent) schedules the fetch; about a second of real time
// later (realtimeSinceStartup) the configuration of RemoteConfig::Load() arrives and the update
// listeners run on the main thread, in the input phase of a frame of the current engine. Before
// that, values read as their defaults and the A/B test id and variant are empty. Listeners added
// or removed while the update is being dispatched are safe: a new one waits for the next update,
// a removed one is not called again.
//
// Keys: the game key and secret key (analytics.json in the data directory, or ConfigureKeys)
// are never logged or written to the event file; the log shows a masked form only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Connection.h"
#include "platform/analytics/AnalyticsTypes.h"
#include "platform/analytics/RemoteConfig.h"

namespace platform::analytics {

class Analytics {
 public:
  Analytics() = delete;

  static constexpr std::string_view kEventFileName = "analytics.jsonl";
  static constexpr std::string_view kSettingsFileName = "analytics.json";
  static constexpr double kDefaultRemoteConfigDelay = 1.0;

  // Sets the SDK up once; later calls only make sure the remote configuration's delivery is
  // hooked to the current engine.
  static void Initialize();
  static bool IsInitialized();
  // The keys the SDK is set up with (before Initialize; otherwise analytics.json is read).
  static void ConfigureKeys(std::string gameKey, std::string secretKey);

  // Sessions: a start while one is open, or an end while none is, is ignored.
  static void StartSession();
  static void EndSession();
  static bool IsSessionOpen();

  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression01);
  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                  std::string_view progression02, int score);
  static void AddDesignEvent(std::string_view eventId);
  // The value is a double, so whole seconds since 1970 arrive exactly.
  static void AddDesignEvent(std::string_view eventId, double value);
  static void AddResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                               std::string_view itemType, std::string_view itemId);
  static void AddAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                         std::string_view placement);
  static void SetCustomDimension01(std::string_view dimension);
  static std::string CustomDimension01();

  // Remote configuration.
  static std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue);
  static bool IsRemoteConfigsReady();
  static std::string GetABTestingId();
  static std::string GetABTestingVariantId();
  // The listener stays while the returned connection does. Main thread.
  [[nodiscard]] static engine::Connection AddRemoteConfigsListener(std::function<void()> listener);

  // Impressions of the mediation SDK. Whoever links both SDKs supplies the source: a function
  // that registers a listener with the mediation SDK. Subscribing before the source is set
  // connects as soon as it is. Each impression is written as an "impression" event.
  using ImpressionListener = std::function<void(const Impression&)>;
  static void SetImpressionSource(std::function<void(ImpressionListener)> subscribe);
  static void SubscribeMediationImpressions();
  static bool IsSubscribedToImpressions();

  // Test face: replace the configuration (it counts as arrived) and run the update listeners at
  // once; set the fetch delay; forget everything (keys, configuration, listeners, sessions).
  static void SetRemoteConfig(RemoteConfig config);
  static void RaiseRemoteConfigsUpdated();
  static void SetRemoteConfigDelay(double seconds);
  static void Reset();
};

}  // namespace platform::analytics
