#pragma once
// The ad mediation SDK stand-in: one per process, behind static calls, as the SDK's own facade.
//
// Every event reaches its handlers on the main thread, in the input phase of a frame later than
// the call (or the simulated network step) that caused it. Loads take MediationConfig's
// loadSeconds of real time and fill as it says; a unit id that is empty fails at once.
//
// Desktop behaviour: a shown app-open, interstitial or rewarded advertisement is a full-screen
// overlay drawn over everything (TopLayer): a plain card saying "Advertisement" with a countdown
// of showSeconds of real time, then a close button (top right). It holds the pointer while it
// shows. A rewarded advertisement pays (the reward event) when its countdown ends; closed
// earlier it pays nothing. A tap on the card is a click. A shown banner is a strip at the top or
// bottom of the screen.
//
// The SDK key is never logged or recorded in the clear.
//
// Test face: a recorder of calls, scripted load outcomes and display failures, the overlay's
// countdown, click and close, the order of the reward and hidden events, a doubled reward.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "platform/mediation/MediationConfig.h"
#include "platform/mediation/MediationEvent.h"
#include "platform/mediation/MediationTypes.h"

namespace platform::mediation {

// The events of one full-screen format (the reward event is raised for rewarded ads only).
struct FullscreenEvents {
  Event<std::string, AdInfo> loaded;
  Event<std::string, ErrorInfo> loadFailed;
  Event<std::string, AdInfo> displayed;
  Event<ErrorInfo, AdInfo> displayFailed;
  Event<std::string, AdInfo> clicked;
  Event<std::string, AdInfo> hidden;
  Event<std::string, AdInfo> revenuePaid;
  Event<std::string, Reward, AdInfo> receivedReward;
};

struct BannerEvents {
  Event<std::string, AdInfo> loaded;
  Event<std::string, ErrorInfo> loadFailed;
  Event<std::string, AdInfo> clicked;
  Event<std::string, AdInfo> revenuePaid;
  Event<std::string, AdInfo> expanded;
  Event<std::string, AdInfo> collapsed;
};

class MediationSdk {
 public:
  MediationSdk() = delete;

  // Privacy flags, before or after initialisation.
  static void SetHasUserConsent(bool consent);
  static std::optional<bool> HasUserConsent();  // none until set
  static void SetIsAgeRestrictedUser(bool restricted);
  static std::optional<bool> IsAgeRestrictedUser();

  static void SetSdkKey(std::string key);
  static bool HasSdkKey();
  // Reads mediation.json and starts; the initialised event follows after initSeconds.
  static void InitializeSdk();
  static bool IsInitialized();
  static Event<>& SdkInitializedEvent();

  static void LoadAppOpenAd(const std::string& unit);
  static bool IsAppOpenAdReady(const std::string& unit);
  static void ShowAppOpenAd(const std::string& unit);
  static FullscreenEvents& AppOpen();

  static void LoadInterstitial(const std::string& unit);
  static bool IsInterstitialReady(const std::string& unit);
  static void ShowInterstitial(const std::string& unit);
  static FullscreenEvents& Interstitial();

  static void LoadRewardedAd(const std::string& unit);
  static bool IsRewardedAdReady(const std::string& unit);
  static void ShowRewardedAd(const std::string& unit);
  static FullscreenEvents& Rewarded();

  // A banner is made hidden and loads at once; shown, it draws once loaded.
  static void CreateBanner(const std::string& unit, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
  static void SetBannerWidth(const std::string& unit, float width);
  static void ShowBanner(const std::string& unit);
  static void HideBanner(const std::string& unit);
  static BannerEvents& Banner();
  // The strips that shown banners cover, in design pixels (origin lower left), so that the game
  // can keep its controls clear of them; empty while none shows.
  static std::vector<engine::Rect> BannerAreas();

  // Impression reports, one per shown advertisement (banners: per load).
  static Event<ImpressionData>& ImpressionEvent();

  // --- Test face -------------------------------------------------------------------------------
  struct Call {
    std::string name;  // the operation ("LoadInterstitial")
    std::string unit;  // its unit id, if any
    std::string args;  // other arguments as text (the key only as its length)
    friend bool operator==(const Call&, const Call&) = default;
  };
  struct BannerState {
    bool created = false, loaded = false, shown = false;
    BannerPosition position = BannerPosition::BottomCenter;
    engine::Color background{0, 0, 0, 1};
    float width = 0;  // 0: the screen's width
  };
  struct LoadOutcome {
    bool fill = true;
    ErrorCode code = ErrorCode::NoFill;  // when it does not fill
  };
  enum class RewardOrder { RewardThenHidden, HiddenThenReward };

  // Forgets everything: state, configuration, scripts, the recorder and every handler.
  static void Reset();
  static std::vector<Call> Calls();
  static std::vector<std::string> CallNames();
  static void ClearCalls();
  static void SetConfig(const MediationConfig& config);  // used in place of mediation.json
  static MediationConfig Config();
  // The next loads of a format take these outcomes, in order, before the configured fill.
  static void ScriptLoad(AdFormat format, LoadOutcome outcome);
  // The next show of a format fails to display with this code.
  static void ScriptShowFailure(AdFormat format, ErrorCode code);
  // Reports initialised at once (as when something else started the SDK earlier).
  static void ScriptInitialized();
  static void SetRewardOrder(RewardOrder order);
  // A rewarded ad reports its reward twice (a fault some networks have).
  static void SetDuplicateReward(bool twice);

  // The full-screen advertisement on the screen, if any.
  static std::optional<AdInfo> Showing();
  static float CountdownLeft();   // real seconds, 0 once the close button shows
  static void FinishCountdown();  // the countdown ends now (a rewarded ad pays)
  static void Close();            // the close button (works before the countdown ends too)
  static void Click();            // a tap on the card
  static BannerState BannerStateOf(const std::string& unit);

  // The overlay's layout in design pixels (origin lower-left): the card and the close button.
  static constexpr float kCloseX = 990, kCloseY = 1830, kCloseRadius = 60;
  static constexpr float kCardX = 90, kCardY = 460, kCardWidth = 900, kCardHeight = 1000;
  static constexpr float kBannerHeight = 150;
};

}  // namespace platform::mediation
