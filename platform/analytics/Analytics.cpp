/*
 * Turns each analytics call into one event that Send appends to the event file and then hands to
 * the registered sinks, on the calling thread. All state sits in one process-wide State with two
 * locks: one for settings, sessions and remote configuration, the other for the file and the
 * sinks. Initialize only schedules the remote configuration; the per-frame Pump notices when it is
 * due, and Deliver stores it, records an event and runs the listeners. Public methods change state
 * under the lock and release it before sending events or running callbacks, so a callback may call
 * back into Analytics.
 */
#include "platform/analytics/Analytics.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/EventSinks.h"

namespace platform::analytics {

namespace {

using json = nlohmann::json;

struct Listener {
  int id;
  std::shared_ptr<std::function<void()>> call;  // shared: a dispatch snapshot outlives removal
};

struct Sink {
  int id;
  detail::EventSink call;
};

// The members down to generation are guarded by mutex, the rest by writeMutex. Neither is
// recursive, and no function here locks one while holding the other; keep it so, or two threads
// could block each other.
struct State {
  std::mutex mutex;
  bool initialized = false;
  // Separate from the key texts, so that keys configured as empty still keep the settings file
  // from being read.
  bool keysConfigured = false;
  std::string gameKey, secretKey;
  bool sessionOpen = false;
  int sessionCount = 0;
  std::string dimension01;

  RemoteConfig config;
  bool configReady = false;
  double delay = Analytics::kDefaultRemoteConfigDelay;
  bool fetchRequested = false;
  // Empty while a fetch is requested means that no engine was current at Initialize; the first
  // pumped frame then starts the wait.
  std::optional<double> fetchDue;  // realtimeSinceStartup of the engine that delivers

  // The per-frame hook on an engine; the token dies with the hook, so an expired one means the
  // engine (or the hook) is gone.

  std::vector<Listener> listeners;
  // Reset leaves this counter alone, so a connection from before it cannot remove a listener added
  // later under the same id.
  int nextListener = 1;

  std::function<void(Analytics::ImpressionListener)> impressionSource;
  bool impressionsRequested = false;
  int generation = 0;  // bumped by Reset, so listeners handed out before it go quiet

  // Writers of the file and the sinks, so both see events in the same order.
  std::mutex writeMutex;
  std::vector<Sink> sinks;
  int nextSink = 1;
  bool fileFailing = false;
};

// Built on first use, which makes it usable from other static initialisers and from any thread.
State& S() {
  static State state;
  return state;
}

// A few characters, never the whole key.
std::string Mask(const std::string& key) {
  if (key.empty()) return "none";
  // An 11-character key shows as "****" and "abcdefghijkl" as "abcd****", so at least eight
  // characters stay hidden without telling how many.
  if (key.size() < 12) return "****";
  return key.substr(0, 4) + "****";
}

void Send(std::string kind, json fields) {
  AnalyticsEvent event;
  event.event = std::move(kind);
  event.fields = std::move(fields);
  event.ts = engine::DateTime::UtcNow().ToIso8601Utc();
  // Texts from the game may hold bad UTF-8; replace it rather than lose the line.
  const std::string line = event.Line().dump(-1, ' ', false, json::error_handler_t::replace);
  const std::string path =
      (std::filesystem::path(engine::Paths::persistentDataPath()) / Analytics::kEventFileName).string();

  State& s = S();
  // Held through the write and the sink calls, so events from several threads reach both in one
  // order. A sink must therefore not send an event or add or remove sinks from inside its call: it
  // would wait for this same lock.
  std::lock_guard lock(s.writeMutex);
  auto written = engine::FileIO::AppendLine(path, line);
  // Warns once per run of failures: fail, fail, success, fail gives two warnings. The sinks below
  // get the event even when the write failed.
  if (!written && !s.fileFailing) {
    s.fileFailing = true;
    engine::Log::Warningf(
        "Analytics events are not being saved: {}. Check that the data directory exists and "
        "is writable.",
        written.error());
  } else if (written) {
    s.fileFailing = false;
  }
  for (const Sink& sink : s.sinks) engine::Guarded("analytics event sink", [&] { sink.call(event); });
}

// The caller holds the state lock. A missing file is normal and leaves the keys empty without a
// log line.
void ReadKeysFile(State& s) {
  const std::string path =
      (std::filesystem::path(engine::Paths::persistentDataPath()) / Analytics::kSettingsFileName).string();
  if (!engine::FileIO::Exists(path)) return;
  auto text = engine::FileIO::ReadSettings(path);
  if (!text) {
    engine::Log::Errorf("Analytics keys not read: {}.", text.error());
    return;
  }
  // Never echo the file: it holds the secret key.
  json j = json::parse(*text, nullptr, false);
  // Parsing without exceptions yields a discarded value for bad JSON, which is no object either,
  // so both cases end here.
  if (!j.is_object()) {
    engine::Log::Errorf("Analytics keys not read: {} is not a JSON object.", path);
    return;
  }
  auto key = j.find("gameKey");
  auto secret = j.find("secretKey");
  // Both are checked before either is stored: a good gameKey beside a numeric secretKey changes
  // neither. One that is absent just keeps its current value.
  if ((key != j.end() && !key->is_string()) || (secret != j.end() && !secret->is_string())) {
    engine::Log::Errorf("Analytics keys not read: gameKey and secretKey in {} must be texts.", path);
    return;
  }
  if (key != j.end()) s.gameKey = key->get<std::string>();
  if (secret != j.end()) s.secretKey = secret->get<std::string>();
}

// Calls listeners from a copy, without the lock, and looks each id up again just before its call.
// With listeners 1, 2 and 3, if 1 removes 2 and adds 4, then 1 and 3 run and 4 waits for the next
// update.
void Dispatch() {
  std::vector<Listener> snapshot;
  {
    std::lock_guard lock(S().mutex);
    snapshot = S().listeners;
  }
  for (const Listener& l : snapshot) {
    bool stillThere = false;
    {
      std::lock_guard lock(S().mutex);
      for (const Listener& current : S().listeners) stillThere = stillThere || current.id == l.id;
    }
    if (stillThere) engine::Guarded("remote configuration listener", [&] { (*l.call)(); });
  }
}

void Deliver() {
  // Loading reads files and may log, so it happens before the lock is taken; the two facts for the
  // event are read before the move empties config.
  RemoteConfig config = RemoteConfig::Load();
  std::size_t count = config.configs.size();
  bool inTest = !config.abTestingId.empty();
  {
    std::lock_guard lock(S().mutex);
    S().config = std::move(config);
    S().configReady = true;
  }
  // Sent before the dispatch, so this line precedes whatever the listeners send in reply.
  Send("remote_configs", {{"keys", count}, {"abTest", inTest}});
  Dispatch();
}

// Runs in the input phase of every frame of the engine it was hooked to.
void Pump() {
  const double now = engine::Time::realtimeSinceStartup();
  {
    std::lock_guard lock(S().mutex);
    State& s = S();
    if (!s.fetchRequested) return;
    // With a delay of 1 and a first frame at 0.25 s, the fetch falls due at 1.25 s.
    if (!s.fetchDue) s.fetchDue = now + s.delay;
    if (now < *s.fetchDue) return;
    // Cleared under the lock before delivering, so neither the next frame nor another engine's
    // pump delivers the same request again.
    s.fetchRequested = false;
    s.fetchDue.reset();
  }
  Deliver();
}

// The pump of one engine: an engine service, so each engine that uses the SDK has one.
struct Pumping {
  explicit Pumping(engine::Engine& engine) {
    engine.AddSystem(engine::FramePhase::Input, [] { Pump(); });
  }
};

// Does nothing without a current engine, which is why both Initialize and AddRemoteConfigsListener
// call it each time.
void EnsurePump() {
  if (engine::Engine* current = engine::Engine::TryCurrent()) current->Service<Pumping>();
}

// Call without the state lock: the source may report an impression at once, and the listener takes
// that lock itself.
void ConnectImpressions(std::function<void(Analytics::ImpressionListener)> source, int generation) {
  source([generation](const Impression& i) {
    {
      std::lock_guard lock(S().mutex);
      if (S().generation != generation) return;
    }
    Send("impression", {{"network", i.network},
                        {"adUnitId", i.adUnitId},
                        {"adFormat", i.adFormat},
                        {"placement", i.placement},
                        {"revenue", i.revenue},
                        {"revenuePrecision", i.revenuePrecision}});
  });
}

}  // namespace

namespace detail {

int AddEventSink(EventSink sink) {
  std::lock_guard lock(S().writeMutex);
  int id = S().nextSink++;
  S().sinks.push_back({id, std::move(sink)});
  return id;
}

// Waits for a write in progress, so once this returns the sink is not called again. An unknown id
// removes nothing.
void RemoveEventSink(int id) {
  std::lock_guard lock(S().writeMutex);
  std::erase_if(S().sinks, [id](const Sink& s) { return s.id == id; });
}

}  // namespace detail

void Analytics::Initialize() {
  bool first = false;
  std::string keyText, secretText;
  {
    std::lock_guard lock(S().mutex);
    State& s = S();
    // Test and set under one lock, so of several simultaneous first calls just one logs and sends
    // the event.
    if (!s.initialized) {
      first = true;
      s.initialized = true;
      if (!s.keysConfigured) ReadKeysFile(s);
      s.fetchRequested = true;
      s.fetchDue = engine::Engine::TryCurrent()
                       ? std::optional(engine::Time::realtimeSinceStartup() + s.delay)
                       : std::nullopt;
      keyText = Mask(s.gameKey);
      secretText = s.secretKey.empty() ? "none" : "set";
    }
  }
  EnsurePump();
  if (!first) return;
  engine::Log::Infof("Analytics initialised (game key {}, secret key {}).", keyText, secretText);
  Send("initialize", json::object());
}

bool Analytics::IsInitialized() {
  std::lock_guard lock(S().mutex);
  return S().initialized;
}

void Analytics::ConfigureKeys(std::string gameKey, std::string secretKey) {
  std::lock_guard lock(S().mutex);
  S().gameKey = std::move(gameKey);
  S().secretKey = std::move(secretKey);
  S().keysConfigured = true;
}

// The number rises only here, so an end repeats its start's number: start, start, end, start, end
// sends 1, 1, 2, 2.
void Analytics::StartSession() {
  int number;
  {
    std::lock_guard lock(S().mutex);
    if (S().sessionOpen) return;
    S().sessionOpen = true;
    number = ++S().sessionCount;
  }
  Send("session_start", {{"session", number}});
}

void Analytics::EndSession() {
  int number;
  {
    std::lock_guard lock(S().mutex);
    if (!S().sessionOpen) return;
    S().sessionOpen = false;
    number = S().sessionCount;
  }
  Send("session_end", {{"session", number}});
}

bool Analytics::IsSessionOpen() {
  std::lock_guard lock(S().mutex);
  return S().sessionOpen;
}

void Analytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression01) {
  Send("progression", {{"status", ToString(status)}, {"progression01", progression01}});
}

void Analytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, int score) {
  Send("progression", {{"status", ToString(status)},
                       {"progression01", progression01},
                       {"progression02", progression02},
                       {"score", score}});
}

// Without a value the field is left out, not written as 0.
void Analytics::AddDesignEvent(std::string_view eventId) { Send("design", {{"eventId", eventId}}); }

void Analytics::AddDesignEvent(std::string_view eventId, double value) {
  Send("design", {{"eventId", eventId}, {"value", value}});
}

// The amount widens from float to double, so 0.1f is written as 0.10000000149011612.
void Analytics::AddResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId) {
  Send("resource", {{"flow", ToString(flow)},
                    {"currency", currency},
                    {"amount", amount},
                    {"itemType", itemType},
                    {"itemId", itemId}});
}

void Analytics::AddAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                           std::string_view placement) {
  Send("ad", {{"action", ToString(action)},
              {"adType", ToString(type)},
              {"adSdkName", adSdkName},
              {"placement", placement}});
}

// Reported once here and kept for the getter; Send does not add it to other events.
void Analytics::SetCustomDimension01(std::string_view dimension) {
  {
    std::lock_guard lock(S().mutex);
    S().dimension01 = std::string(dimension);
  }
  Send("custom_dimension", {{"dimension", "01"}, {"value", dimension}});
}

std::string Analytics::CustomDimension01() {
  std::lock_guard lock(S().mutex);
  return S().dimension01;
}

// Returns a copy, because a delivery may replace the map once the lock is released. A key present
// with an empty text gives that empty text, not the default.
std::string Analytics::GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(S().mutex);
  if (S().configReady)
    if (auto it = S().config.configs.find(key); it != S().config.configs.end()) return it->second;
  return std::string(defaultValue);
}

bool Analytics::IsRemoteConfigsReady() {
  std::lock_guard lock(S().mutex);
  return S().configReady;
}

// Empty both before arrival and when the device is in no test; IsRemoteConfigsReady tells the two
// apart.
std::string Analytics::GetABTestingId() {
  std::lock_guard lock(S().mutex);
  return S().configReady ? S().config.abTestingId : "";
}

std::string Analytics::GetABTestingVariantId() {
  std::lock_guard lock(S().mutex);
  return S().configReady ? S().config.abTestingVariantId : "";
}

engine::Connection Analytics::AddRemoteConfigsListener(std::function<void()> listener) {
  int id;
  {
    std::lock_guard lock(S().mutex);
    id = S().nextListener++;
    S().listeners.push_back({id, std::make_shared<std::function<void()>>(std::move(listener))});
  }
  EnsurePump();  // an Initialize made before any engine ran is delivered by this one
  return engine::Connection([id] {
    std::lock_guard lock(S().mutex);
    std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
  });
}

// Whichever comes second, this or the subscription, makes the connection. An empty function just
// clears the stored source.
void Analytics::SetImpressionSource(std::function<void(ImpressionListener)> subscribe) {
  int generation;
  {
    std::lock_guard lock(S().mutex);
    S().impressionSource = subscribe;
    if (!subscribe || !S().impressionsRequested) return;
    generation = S().generation;
  }
  ConnectImpressions(std::move(subscribe), generation);
}

void Analytics::SubscribeMediationImpressions() {
  std::function<void(ImpressionListener)> source;
  int generation;
  {
    std::lock_guard lock(S().mutex);
    if (S().impressionsRequested) return;
    S().impressionsRequested = true;
    if (!S().impressionSource) return;
    source = S().impressionSource;
    generation = S().generation;
  }
  ConnectImpressions(std::move(source), generation);
}

bool Analytics::IsSubscribedToImpressions() {
  std::lock_guard lock(S().mutex);
  return S().impressionsRequested;
}

// Also cancels a pending fetch, which would otherwise overwrite this configuration. Listeners do
// not run until RaiseRemoteConfigsUpdated.
void Analytics::SetRemoteConfig(RemoteConfig config) {
  std::lock_guard lock(S().mutex);
  S().config = std::move(config);
  S().configReady = true;
  S().fetchRequested = false;
  S().fetchDue.reset();
}

void Analytics::RaiseRemoteConfigsUpdated() { Dispatch(); }

// A due time already set does not move, so call this before Initialize. Negative delays count as
// 0.
void Analytics::SetRemoteConfigDelay(double seconds) {
  std::lock_guard lock(S().mutex);
  S().delay = seconds < 0 ? 0 : seconds;
}

// Sinks stay registered and hooked pumps stay in place, idle until the next request. A dispatch
// under way finds its remaining listeners gone and skips them.
void Analytics::Reset() {
  std::lock_guard lock(S().mutex);
  State& s = S();
  s.initialized = false;
  s.keysConfigured = false;
  s.gameKey.clear();
  s.secretKey.clear();
  s.sessionOpen = false;
  s.sessionCount = 0;
  s.dimension01.clear();
  s.config = {};
  s.configReady = false;
  s.delay = kDefaultRemoteConfigDelay;
  s.fetchRequested = false;
  s.fetchDue.reset();
  s.listeners.clear();
  s.impressionSource = nullptr;
  s.impressionsRequested = false;
  ++s.generation;
}

}  // namespace platform::analytics
