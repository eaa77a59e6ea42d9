/*
 * Keeps at most one full-screen card in an optional, whose presence is the showing state. Show
 * fills it and creates the layer that draws it; Step, run in the input phase, passes the
 * countdown's end to the pointer and turns taps into the ad's callbacks. Closing resets the
 * optional, which frees the layer too.
 */
#include "platform/publisher/BridgeAdScreen.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace platform::publisher {
namespace {

constexpr int kLayerOrder = 10;  // as the mediation stand-in's full-screen card

}  // namespace

BridgeAdScreen::BridgeAdScreen(engine::Engine& engine) : engine_(engine) {
  system_ = engine.AddSystem(engine::FramePhase::Input, [this] { Step(); });
}

// The system's lambda captures this, so it must be removed before the object goes.
BridgeAdScreen::~BridgeAdScreen() { engine_.RemoveSystem(system_); }

BridgeAdScreen* BridgeAdScreen::ForCurrentEngine() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? &engine->Service<BridgeAdScreen>() : nullptr;
}

float BridgeAdScreen::SecondsLeft() const {
  if (!showing_) return 0;
  const double shown = engine::Time::realtimeSinceStartup() - showing_->started;
  // With seconds = 5, 2 seconds after the start gives 3, and 7 seconds after gives 0 rather than
  // -2.
  return std::max(0.0f, showing_->ad.seconds - static_cast<float>(shown));
}

bool BridgeAdScreen::Show(Ad ad) {
  if (showing_) return false;
  Card& s = showing_.emplace();
  s.ad = std::move(ad);
  s.started = engine::Time::realtimeSinceStartup();
  s.layer = std::make_unique<engine::TopLayer>(
      [this](engine::RenderContext& ctx) {
        if (!showing_) return;
        mediation::FullscreenView view;
        view.format = showing_->ad.format;
        view.secondsLeft = SecondsLeft();
        mediation::DrawFullscreen(ctx, view);
      },
      kLayerOrder);
  s.layer->SetShown(true);
  s.layer->HoldPointer(true);
  return true;
}

void BridgeAdScreen::Step() {
  if (!showing_) return;
  switch (showing_->pointer.Step(SecondsLeft() <= 0)) {
    case mediation::FullscreenPointer::Tap::Card:
      // A click leaves the card up and the countdown running.
      if (showing_->ad.clicked) showing_->ad.clicked();
      break;
    case mediation::FullscreenPointer::Tap::Close: {
      // Moved out first because reset destroys the Ad that owns it. It runs after the reset so
      // that it may call Show again, which refuses while showing_ is set.
      auto closed = std::move(showing_->ad.closed);
      showing_.reset();  // the card goes, and the pointer with it
      if (closed) closed();
      break;
    }
    case mediation::FullscreenPointer::Tap::None:
      break;
  }
}

}  // namespace platform::publisher
