#pragma once
// What the publisher's ads bridge shows on the desktop while a full-screen advertisement plays:
// the mediation stand-in's card over everything, holding the pointer, a countdown of real
// seconds, then the close button. A tap on the card is a click; the close button ends it. One
// per engine (engine.Service), so it goes with the engine that draws it; main thread.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/TopLayer.h"
#include "platform/mediation/MediationOverlay.h"
#include "platform/mediation/MediationTypes.h"

namespace platform::publisher {

class BridgeAdScreen {
 public:
  struct Ad {
    mediation::AdFormat format = mediation::AdFormat::Interstitial;
    float seconds = 5;  // the countdown before the close button shows
    std::function<void()> clicked, closed;
  };

  explicit BridgeAdScreen(engine::Engine& engine);
  ~BridgeAdScreen();
  BridgeAdScreen(const BridgeAdScreen&) = delete;
  BridgeAdScreen& operator=(const BridgeAdScreen&) = delete;

  // The current engine's screen when called on its thread, else null (no engine, or a call from
  // the Java thread: nothing can be drawn there).
  static BridgeAdScreen* ForCurrentEngine();

  // False, showing nothing, while another advertisement shows.
  bool Show(Ad ad);
  bool Showing() const { return showing_.has_value(); }
  float SecondsLeft() const;

 private:
  struct Card {
    Ad ad;
    double started = 0;
    mediation::FullscreenPointer pointer;
    std::unique_ptr<engine::TopLayer> layer;
  };
  void Step();  // the input phase of every frame

  engine::Engine& engine_;
  int system_ = 0;
  std::optional<Card> showing_;
};

}  // namespace platform::publisher
