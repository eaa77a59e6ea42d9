/*
 * Simulates an ad network in the process. Public calls change one shared State under its mutex,
 * and Pump, run in the engine's Input phase, moves loads, the start-up delay and the countdown on
 * by the clock. Results are not raised inside the call that causes them: Later queues them, and
 * Pump drains the queue without holding the lock, so handlers may call back in. A full-screen
 * advertisement goes from loading to ready, is used up by Show, counts down and is then closed.
 * The overlays' draw callbacks take the same mutex to copy what they need.
 */
#include "platform/mediation/MediationSdk.h"

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/render/TopLayer.h"
#include "platform/mediation/MediationOverlay.h"

namespace platform::mediation {
namespace {

using Clock = double;  // realtimeSinceStartup of the delivering engine

constexpr int kBannerOrder = 0;
constexpr int kFullscreenOrder = 10;

std::size_t Index(AdFormat f) { return static_cast<std::size_t>(f); }

// One full-screen ad unit. Loading turns into Ready or back to Idle once due has passed; Show
// turns Ready into Idle, so each showing needs a new load. due has a meaning only while Loading.
struct UnitState {
  enum class Phase { Idle, Loading, Ready } phase = Phase::Idle;
  Clock due = 0;
};

// The one full-screen advertisement on screen. ended means that the countdown is over, by the
// clock or by FinishCountdown; it lets the close button work and makes a rewarded advertisement
// pay. Destroying this object also destroys its layer.
struct ShowingState {
  AdInfo info;
  Clock started = 0;
  bool ended = false;
  FullscreenPointer pointer;
  std::unique_ptr<engine::TopLayer> layer;
};

struct BannerSlot {
  MediationSdk::BannerState state;
  bool loading = false;
  Clock due = 0;
  std::unique_ptr<engine::TopLayer> layer;
};

// The helpers below that take a State& expect the caller to hold its mutex. The mutex is not
// recursive, so they must not call the public methods, which lock it themselves.
struct State {
  std::mutex mutex;
  // Empty until the game has answered, which differs from an answer of false.
  std::optional<bool> consent, ageRestricted;
  std::string key;
  bool initStarted = false, initialized = false;
  std::optional<Clock> initDue;
  MediationConfig config;
  // Set by SetConfig, so that InitializeSdk does not replace those settings with the file's.
  bool configSet = false;

  std::map<std::pair<AdFormat, std::string>, UnitState> units;
  // Counted per format across all its units. Loads decided by a script are not counted.
  std::array<int, 4> loadsDone{};
  std::array<std::deque<MediationSdk::LoadOutcome>, 4> scripted;
  std::array<std::optional<ErrorCode>, 4> showFailures;
  MediationSdk::RewardOrder order = MediationSdk::RewardOrder::RewardThenHidden;
  bool duplicateReward = false;

  std::optional<ShowingState> showing;
  std::map<std::string, BannerSlot> banners;
  engine::MainThreadQueue events{"Mediation events"};  // raised on a later frame than their cause
  std::vector<MediationSdk::Call> calls;

  // Expires when the engine lets go of the pump's callback, which owns the token; that shows the
  // pump is gone.
  std::weak_ptr<int> pumpToken;
  const engine::Engine* pumpEngine = nullptr;
};

// Never destroyed: the overlays it may hold must not outlive the engine's statics at exit.
State& S() {
  static State* state = new State;
  return *state;
}

struct Events {
  Event<> initialized;
  FullscreenEvents appOpen, interstitial, rewarded;
  BannerEvents banner;
  Event<ImpressionData> impression;
};

// Handlers are kept apart from State because they are raised and replaced without its mutex. The
// object stays at one address, so the references that the public getters hand out remain usable
// after Reset.
Events& E() {
  static Events* events = new Events;
  return *events;
}

FullscreenEvents& EventsOf(AdFormat f) {
  switch (f) {
    case AdFormat::AppOpen:
      return E().appOpen;
    case AdFormat::Rewarded:
      return E().rewarded;
    default:
      return E().interstitial;
  }
}

Clock Now() { return engine::Time::realtimeSinceStartup(); }

// Called before the checks, so the list also holds calls that were rejected or had no effect.
void Record(State& s, std::string name, std::string unit = {}, std::string args = {}) {
  s.calls.push_back({std::move(name), std::move(unit), std::move(args)});
}

void Pump();

// Adds the pump once per engine. Both tests are needed: the token tells whether the pump still
// exists, since a new engine could have the old one's address, and the pointer tells whether it
// belongs to the current engine. With no engine nothing is added, and a later call tries again.
void EnsurePump(State& s) {
  engine::Engine* current = engine::Engine::TryCurrent();
  if (!current || (!s.pumpToken.expired() && s.pumpEngine == current)) return;
  auto token = std::make_shared<int>(0);
  current->AddSystem(engine::FramePhase::Input, [token] { Pump(); });
  s.pumpToken = token;
  s.pumpEngine = current;
}

// Raised on a later frame than this one, on the main thread.
void Later(State& s, std::function<void()> raise) {
  EnsurePump(s);
  s.events.AddForLaterFrame(std::move(raise));
}

// The revenue is a fixed amount per format, and the impression event reports the same figure as
// revenuePaid.
AdInfo InfoOf(AdFormat format, const std::string& unit) {
  AdInfo info;
  info.adUnitId = unit;
  info.format = format;
  info.revenue = format == AdFormat::Banner ? 0.0004 : format == AdFormat::Rewarded ? 0.012 : 0.008;
  return info;
}

void QueueImpression(State& s, const AdInfo& info) {
  ImpressionData data{info.networkName, info.adUnitId, std::string(ToString(info.format)), "",
                      info.revenue,     "estimated"};
  Later(s, [data] { E().impression.Raise(data); });
}

// The load's outcome: a scripted one first, then the first failures, then the fill.
MediationSdk::LoadOutcome Decide(State& s, AdFormat format) {
  const std::size_t i = Index(format);
  if (!s.scripted[i].empty()) {
    auto outcome = s.scripted[i].front();
    s.scripted[i].pop_front();
    return outcome;
  }
  // k is the number of earlier unscripted loads of this format, including those that failed.
  const int k = s.loadsDone[i]++;
  if (k < s.config.failFirstLoads) return {false, ErrorCode::NetworkError};
  const double fill = s.config.FillOf(format);
  // Fills when the running total k * fill passes a whole number, which spreads the successes
  // evenly without chance. With fill 0.25, loads 0 to 2 stay below 1 and fail, and load 3 reaches
  // floor(1.0) = 1 and fills. The code in the result matters only when the load fails.
  const bool fills = std::floor((k + 1) * fill) > std::floor(k * fill);
  return {fills, ErrorCode::NoFill};
}

// Only starts the clock; Simulate decides the outcome when the time is up. It does not ask for an
// initialised SDK, and a load started before InitializeSdk uses the delay of the settings held at
// that moment.
void StartLoad(AdFormat format, const std::string& unit, const char* name) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, name, unit);
  EnsurePump(s);
  if (unit.empty()) {
    Later(s, [format, unit] {
      EventsOf(format).loadFailed.Raise(unit, {ErrorCode::InvalidAdUnitId, "The ad unit id is empty."});
    });
    return;
  }
  UnitState& u = s.units[{format, unit}];
  // A repeated request raises no event of its own: the load in progress answers for both, and a
  // loaded advertisement is kept.
  if (u.phase != UnitState::Phase::Idle) return;  // already loading or loaded
  u.phase = UnitState::Phase::Loading;
  u.due = Now() + s.config.loadSeconds;
}

// Looks the unit up with find, so that asking about an unknown unit does not create an entry.
bool Ready(AdFormat format, const std::string& unit, const char* name) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, name, unit);
  auto it = s.units.find({format, unit});
  return it != s.units.end() && it->second.phase == UnitState::Phase::Ready;
}

// Checks in a fixed order and reports the first obstacle through displayFailed on a later frame.
// The first three failures leave a loaded advertisement in place, so it can still be shown later;
// a scripted failure uses it up.
void Show(AdFormat format, const std::string& unit, const char* name) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, name, unit);
  const AdInfo info = InfoOf(format, unit);
  // The message is captured as a bare pointer until the event is raised, so pass string literals
  // only.
  auto fail = [&](ErrorCode code, const char* message) {
    Later(s, [format, info, code, message] { EventsOf(format).displayFailed.Raise({code, message}, info); });
  };
  UnitState* u = nullptr;
  if (auto it = s.units.find({format, unit}); it != s.units.end()) u = &it->second;
  if (!s.initialized) return fail(ErrorCode::SdkNotInitialized, "The SDK is not initialised.");
  if (s.showing) return fail(ErrorCode::FullscreenAdAlreadyShowing, "Another advertisement is showing.");
  if (!u || u->phase != UnitState::Phase::Ready)
    return fail(ErrorCode::FullscreenAdNotReady, "No advertisement is loaded.");
  u->phase = UnitState::Phase::Idle;  // a shown (or failed) advertisement is used up
  // Taking the code also clears it, so one script fails one showing. It stays pending while the
  // earlier checks reject the call.
  if (auto code = std::exchange(s.showFailures[Index(format)], std::nullopt))
    return fail(*code, "The advertisement could not be displayed.");

  ShowingState showing;
  showing.info = info;
  showing.started = Now();
  showing.layer = std::make_unique<engine::TopLayer>(
      [](engine::RenderContext& ctx) {
        // The view is copied under the lock and drawn after it is released. The callback locks for
        // itself, so the layer must not be drawn by code that holds the mutex.
        FullscreenView view;
        {
          State& st = S();
          std::lock_guard l(st.mutex);
          if (!st.showing) return;
          view.format = st.showing->info.format;
          view.secondsLeft =
              st.showing->ended
                  ? 0.0f
                  : std::max(0.0f, st.config.showSeconds - static_cast<float>(Now() - st.showing->started));
        }
        DrawFullscreen(ctx, view);
      },
      kFullscreenOrder);
  showing.layer->SetShown(true);
  showing.layer->HoldPointer(true);
  s.showing = std::move(showing);
  Later(s, [format, unit, info] {
    EventsOf(format).displayed.Raise(unit, info);
    EventsOf(format).revenuePaid.Raise(unit, info);
  });
  QueueImpression(s, info);
}

// A duplicate is queued as a second, separate event with the same data, which lets a test check
// that the game grants the reward once.
void QueueReward(State& s, const AdInfo& info) {
  const int times = s.duplicateReward ? 2 : 1;
  for (int i = 0; i < times; ++i)
    Later(s, [info] { E().rewarded.receivedReward.Raise(info.adUnitId, Reward{}, info); });
}

// The ended flag makes a second call do nothing, so the clock and FinishCountdown cannot both
// queue the reward. The card stays up until it is closed.
void EndCountdown(State& s) {
  if (!s.showing || s.showing->ended) return;
  s.showing->ended = true;
  if (s.showing->info.format == AdFormat::Rewarded && s.order == MediationSdk::RewardOrder::RewardThenHidden)
    QueueReward(s, s.showing->info);
}

void CloseShowing(State& s) {
  if (!s.showing) return;
  // Copied first, because the reset below destroys the original that the events need.
  const AdInfo info = s.showing->info;
  const bool paid = s.showing->ended;
  s.showing.reset();  // the overlay goes, and the pointer with it
  Later(s, [info] { EventsOf(info.format).hidden.Raise(info.adUnitId, info); });
  // Closing before the countdown ends pays nothing. In the other order EndCountdown has already
  // queued the reward, ahead of the hidden event.
  if (paid && info.format == AdFormat::Rewarded && s.order == MediationSdk::RewardOrder::HiddenThenReward)
    QueueReward(s, info);
}

// Only reports the click; the advertisement stays open and its countdown goes on.
void ClickShowing(State& s) {
  if (!s.showing) return;
  const AdInfo info = s.showing->info;
  Later(s, [info] { EventsOf(info.format).clicked.Raise(info.adUnitId, info); });
}

void HandlePointer(State& s) {
  if (!s.showing) return;
  switch (s.showing->pointer.Step(s.showing->ended)) {
    case FullscreenPointer::Tap::Close:
      CloseShowing(s);
      break;
    case FullscreenPointer::Tap::Card:
      ClickShowing(s);
      break;
    case FullscreenPointer::Tap::None:
      break;
  }
}

// One step of the network, with the mutex held. The pointer comes last, after the countdown, so a
// press in the very frame in which the countdown ends already finds the close button active.
void Simulate(State& s) {
  const Clock now = Now();
  if (s.initDue && now >= *s.initDue) {
    s.initDue.reset();
    s.initialized = true;
    Later(s, [] { E().initialized.Raise(); });
  }
  for (auto& [key, unit] : s.units) {
    if (unit.phase != UnitState::Phase::Loading || now < unit.due) continue;
    // Copies the key's parts, so the queued events do not depend on the map entry, which Reset may
    // remove.
    const auto [format, id] = key;
    const auto outcome = Decide(s, format);
    unit.phase = outcome.fill ? UnitState::Phase::Ready : UnitState::Phase::Idle;
    const AdInfo info = InfoOf(format, id);
    if (outcome.fill)
      Later(s, [format, id, info] { EventsOf(format).loaded.Raise(id, info); });
    else
      Later(s, [format, id, code = outcome.code] {
        EventsOf(format).loadFailed.Raise(id, {code, fmt::format("No advertisement ({}).", ToString(code))});
      });
  }
  for (auto& [id, banner] : s.banners) {
    if (!banner.loading || now < banner.due) continue;
    // A failed banner is not retried by itself; another CreateBanner for the unit starts a new
    // load.
    banner.loading = false;
    const auto outcome = Decide(s, AdFormat::Banner);
    const AdInfo info = InfoOf(AdFormat::Banner, id);
    if (outcome.fill) {
      banner.state.loaded = true;
      Later(s, [id, info] {
        E().banner.loaded.Raise(id, info);
        E().banner.revenuePaid.Raise(id, info);
      });
      QueueImpression(s, info);
    } else {
      Later(s, [id, code = outcome.code] {
        E().banner.loadFailed.Raise(id, {code, fmt::format("No banner ({}).", ToString(code))});
      });
    }
    // A banner is visible only when it is both loaded and asked for, so ShowBanner may come before
    // the load is done.
    if (banner.layer) banner.layer->SetShown(banner.state.shown && banner.state.loaded);
  }
  if (s.showing && !s.showing->ended && now - s.showing->started >= s.config.showSeconds) EndCountdown(s);
  HandlePointer(s);
}

// Input phase of every frame: first the events of earlier frames, then the network's step.
void Pump() {
  S().events.Drain();  // outside the lock: a handler may call the SDK
  State& s = S();
  std::lock_guard lock(s.mutex);
  Simulate(s);
}

BannerSlot* FindBanner(State& s, const std::string& unit) {
  auto it = s.banners.find(unit);
  return it == s.banners.end() ? nullptr : &it->second;
}

void UpdateBannerLayer(BannerSlot& b) {
  if (b.layer) b.layer->SetShown(b.state.shown && b.state.loaded);
}

}  // namespace

void MediationSdk::SetHasUserConsent(bool consent) {
  std::lock_guard lock(S().mutex);
  Record(S(), "SetHasUserConsent", {}, consent ? "true" : "false");
  S().consent = consent;
}

std::optional<bool> MediationSdk::HasUserConsent() {
  std::lock_guard lock(S().mutex);
  return S().consent;
}

void MediationSdk::SetIsAgeRestrictedUser(bool restricted) {
  std::lock_guard lock(S().mutex);
  Record(S(), "SetIsAgeRestrictedUser", {}, restricted ? "true" : "false");
  S().ageRestricted = restricted;
}

std::optional<bool> MediationSdk::IsAgeRestrictedUser() {
  std::lock_guard lock(S().mutex);
  return S().ageRestricted;
}

void MediationSdk::SetSdkKey(std::string key) {
  std::lock_guard lock(S().mutex);
  // Records only the key's length, so its text does not end up in the call list.
  Record(S(), "SetSdkKey", {}, fmt::format("length {}", key.size()));
  S().key = std::move(key);
}

bool MediationSdk::HasSdkKey() {
  std::lock_guard lock(S().mutex);
  return !S().key.empty();
}

void MediationSdk::InitializeSdk() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, "InitializeSdk");
  // Later calls are recorded but change nothing, also after ScriptInitialized, in which case the
  // initialised event is not raised.
  if (s.initStarted || s.initialized) return;
  s.initStarted = true;
  if (!s.configSet) s.config = MediationConfig::Load();
  if (s.key.empty())
    engine::Log::Warning("Mediation SDK: no SDK key is set; serving desktop test advertisements.");
  EnsurePump(s);
  // The SDK counts as initialised only once Simulate sees this time pass; until then Show fails.
  s.initDue = Now() + s.config.initSeconds;
}

bool MediationSdk::IsInitialized() {
  std::lock_guard lock(S().mutex);
  return S().initialized;
}

Event<>& MediationSdk::SdkInitializedEvent() { return E().initialized; }

void MediationSdk::LoadAppOpenAd(const std::string& unit) {
  StartLoad(AdFormat::AppOpen, unit, "LoadAppOpenAd");
}
bool MediationSdk::IsAppOpenAdReady(const std::string& unit) {
  return Ready(AdFormat::AppOpen, unit, "IsAppOpenAdReady");
}
void MediationSdk::ShowAppOpenAd(const std::string& unit) { Show(AdFormat::AppOpen, unit, "ShowAppOpenAd"); }
FullscreenEvents& MediationSdk::AppOpen() { return E().appOpen; }

void MediationSdk::LoadInterstitial(const std::string& unit) {
  StartLoad(AdFormat::Interstitial, unit, "LoadInterstitial");
}
bool MediationSdk::IsInterstitialReady(const std::string& unit) {
  return Ready(AdFormat::Interstitial, unit, "IsInterstitialReady");
}
void MediationSdk::ShowInterstitial(const std::string& unit) {
  Show(AdFormat::Interstitial, unit, "ShowInterstitial");
}
FullscreenEvents& MediationSdk::Interstitial() { return E().interstitial; }

void MediationSdk::LoadRewardedAd(const std::string& unit) {
  StartLoad(AdFormat::Rewarded, unit, "LoadRewardedAd");
}
bool MediationSdk::IsRewardedAdReady(const std::string& unit) {
  return Ready(AdFormat::Rewarded, unit, "IsRewardedAdReady");
}
void MediationSdk::ShowRewardedAd(const std::string& unit) {
  Show(AdFormat::Rewarded, unit, "ShowRewardedAd");
}
FullscreenEvents& MediationSdk::Rewarded() { return E().rewarded; }

void MediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, "CreateBanner", unit, position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter");
  EnsurePump(s);
  if (unit.empty()) {
    Later(s, [unit] {
      E().banner.loadFailed.Raise(unit, {ErrorCode::InvalidAdUnitId, "The ad unit id is empty."});
    });
    return;
  }
  BannerSlot& b = s.banners[unit];
  b.state.created = true;
  b.state.position = position;
  // Creating a loaded banner again just moves it, without a new load or event. If it is still
  // loading, the line below starts its delay afresh.
  b.loading = !b.state.loaded;
  b.due = Now() + s.config.loadSeconds;
  if (!b.layer)
    b.layer = std::make_unique<engine::TopLayer>(
        [unit](engine::RenderContext& ctx) {
          BannerView view;
          {
            State& st = S();
            std::lock_guard l(st.mutex);
            BannerSlot* slot = FindBanner(st, unit);
            if (!slot) return;
            view = {slot->state.position, slot->state.background, slot->state.width};
          }
          DrawBanner(ctx, view);
        },
        kBannerOrder);
  UpdateBannerLayer(b);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, "SetBannerBackgroundColor", unit, fmt::format("{} {} {} {}", color.r, color.g, color.b, color.a));
  // An unknown unit is ignored, so a colour set before CreateBanner is lost.
  if (BannerSlot* b = FindBanner(s, unit)) b->state.background = color;
}

void MediationSdk::SetBannerWidth(const std::string& unit, float width) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, "SetBannerWidth", unit, fmt::format("{}", width));
  if (BannerSlot* b = FindBanner(s, unit)) b->state.width = width;
}

void MediationSdk::ShowBanner(const std::string& unit) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, "ShowBanner", unit);
  if (BannerSlot* b = FindBanner(s, unit)) {
    b->state.shown = true;
    UpdateBannerLayer(*b);
  }
}

void MediationSdk::HideBanner(const std::string& unit) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Record(s, "HideBanner", unit);
  if (BannerSlot* b = FindBanner(s, unit)) {
    b->state.shown = false;
    UpdateBannerLayer(*b);
  }
}

BannerEvents& MediationSdk::Banner() { return E().banner; }

// Lists the strips that are really on screen, with the same geometry as the drawing, so a layout
// can keep clear of them.
std::vector<engine::Rect> MediationSdk::BannerAreas() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::vector<engine::Rect> areas;
  for (const auto& [unit, banner] : s.banners)
    if (banner.state.shown && banner.state.loaded)
      areas.push_back(BannerStrip({banner.state.position, banner.state.background, banner.state.width}));
  return areas;
}
Event<ImpressionData>& MediationSdk::ImpressionEvent() { return E().impression; }

// --- Test face ---------------------------------------------------------------------------------

void MediationSdk::Reset() {
  {
    // The pump's token and engine are left alone: the pump is still registered, and clearing them
    // would add a second one.
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.consent.reset();
    s.ageRestricted.reset();
    s.key.clear();
    s.initStarted = s.initialized = false;
    s.initDue.reset();
    s.config = {};
    s.configSet = false;
    s.units.clear();
    s.loadsDone = {};
    for (auto& q : s.scripted) q.clear();
    s.showFailures = {};
    s.order = RewardOrder::RewardThenHidden;
    s.duplicateReward = false;
    s.showing.reset();
    s.banners.clear();
    // Drops events still waiting, so they do not reach handlers added after the reset.
    s.events.Clear();
    s.calls.clear();
  }
  Events& e = E();
  // Replaces the handler lists in place. Connections from before hold only weak references to the
  // old lists, so destroying them later removes nothing.
  e = Events{};
}

std::vector<MediationSdk::Call> MediationSdk::Calls() {
  std::lock_guard lock(S().mutex);
  return S().calls;
}

std::vector<std::string> MediationSdk::CallNames() {
  std::vector<std::string> names;
  // Calls() takes the lock itself, so this method must not hold it.
  for (const Call& c : Calls()) names.push_back(c.name);
  return names;
}

void MediationSdk::ClearCalls() {
  std::lock_guard lock(S().mutex);
  S().calls.clear();
}

// Loads already under way keep their due time, but showSeconds is read live, so a new value also
// changes the countdown on screen.
void MediationSdk::SetConfig(const MediationConfig& config) {
  std::lock_guard lock(S().mutex);
  S().config = config;
  S().configSet = true;
}

MediationConfig MediationSdk::Config() {
  std::lock_guard lock(S().mutex);
  return S().config;
}

// Outcomes queue up per format, whatever the unit, and one is taken when a load finishes, not when
// it starts. A script added during a load therefore still decides it.
void MediationSdk::ScriptLoad(AdFormat format, LoadOutcome outcome) {
  std::lock_guard lock(S().mutex);
  S().scripted[Index(format)].push_back(outcome);
}

// Holds one pending failure per format; a second call before the next showing replaces the first.
void MediationSdk::ScriptShowFailure(AdFormat format, ErrorCode code) {
  std::lock_guard lock(S().mutex);
  S().showFailures[Index(format)] = code;
}

// Skips the delay and raises no event, for tests that only need Show to pass its first check.
void MediationSdk::ScriptInitialized() {
  std::lock_guard lock(S().mutex);
  S().initialized = true;
}

void MediationSdk::SetRewardOrder(RewardOrder order) {
  std::lock_guard lock(S().mutex);
  S().order = order;
}

void MediationSdk::SetDuplicateReward(bool twice) {
  std::lock_guard lock(S().mutex);
  S().duplicateReward = twice;
}

std::optional<AdInfo> MediationSdk::Showing() {
  std::lock_guard lock(S().mutex);
  if (!S().showing) return std::nullopt;
  return S().showing->info;
}

float MediationSdk::CountdownLeft() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.showing || s.showing->ended) return 0;
  return std::max(0.0f, s.config.showSeconds - static_cast<float>(Now() - s.showing->started));
}

// Ends the wait at once, as if the time had run out. A test that wants the reward calls this
// before Close.
void MediationSdk::FinishCountdown() {
  std::lock_guard lock(S().mutex);
  EndCountdown(S());
}

void MediationSdk::Close() {
  std::lock_guard lock(S().mutex);
  CloseShowing(S());
}

void MediationSdk::Click() {
  std::lock_guard lock(S().mutex);
  ClickShowing(S());
}

// Returns a copy, so later changes to the banner do not show in it; an unknown unit gives the
// default state.
MediationSdk::BannerState MediationSdk::BannerStateOf(const std::string& unit) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  BannerSlot* b = FindBanner(s, unit);
  return b ? b->state : BannerState{};
}

}  // namespace platform::mediation
