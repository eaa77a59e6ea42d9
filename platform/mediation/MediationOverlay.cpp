/*
 * Draws the full-screen card and the banner strip in a fixed 1080 x 1920 design space with its
 * origin at the lower left, and turns the held pointer into taps on the card. Drawing and hit
 * tests take their geometry from the same MediationSdk constants, so what is seen is what can be
 * pressed. The draw functions keep no state of their own; the caller passes a view, and only
 * FullscreenPointer remembers something between frames.
 */
#include "platform/mediation/MediationOverlay.h"

#include <cmath>
#include <string_view>

#include "engine/input/PointerHold.h"
#include "engine/render/Font.h"
#include "engine/render/ShapeFactory.h"
#include "platform/mediation/MediationSdk.h"

namespace platform::mediation {
namespace {

constexpr float kScreenWidth = 1080, kScreenHeight = 1920;
constexpr int kCardRadius = 36;
const engine::Color kDim{0.04f, 0.05f, 0.08f, 0.92f};
const engine::Color kCard{0.97f, 0.97f, 0.98f, 1};
const engine::Color kInk{0.13f, 0.15f, 0.2f, 1};
const engine::Color kMuted{0.45f, 0.48f, 0.55f, 1};
const engine::Color kAccent{0.2f, 0.45f, 0.95f, 1};

// cx is the middle of the text, so the run starts half its measured width to the left; baseline is
// used as given.
void Centered(engine::RenderContext& ctx, std::string_view text, float size, bool bold, float cx,
              float baseline, engine::Color color) {
  engine::Font& font = engine::Font::Get(size, bold);
  const float width = font.Measure(text);
  ctx.DrawTextRun(font, text, {cx - width / 2, baseline}, color);
}

std::string_view Kind(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return "App open";
    case AdFormat::Rewarded:
      return "Rewarded";
    default:
      return "Interstitial";
  }
}

// Compares squared distances, which needs no square root; the rim itself counts as inside.
bool InClose(engine::Vector2 p) {
  const float dx = p.x - MediationSdk::kCloseX, dy = p.y - MediationSdk::kCloseY;
  return dx * dx + dy * dy <= MediationSdk::kCloseRadius * MediationSdk::kCloseRadius;
}

bool InCard(engine::Vector2 p) {
  return engine::Rect{MediationSdk::kCardX, MediationSdk::kCardY, MediationSdk::kCardWidth,
                      MediationSdk::kCardHeight}
      .Contains(p);
}

}  // namespace

// The press picks the target and the release must land on the same one, so sliding off cancels the
// tap. closeShown matters only at the press: a press made before the button shows cannot close,
// even if it is released afterwards.
FullscreenPointer::Tap FullscreenPointer::Step(bool closeShown) {
  const engine::Vector2 p = engine::PointerHold::Position();
  if (engine::PointerHold::Down()) {
    pressedClose_ = closeShown && InClose(p);
    // The close button wins where it overlaps the card, so one press never has two targets.
    pressedCard_ = !pressedClose_ && InCard(p);
  }
  // Tested after the press and not instead of it, so a press and release within one frame still
  // count as a tap.
  if (!engine::PointerHold::Up()) return Tap::None;
  const bool close = pressedClose_ && InClose(p);
  const bool click = pressedCard_ && InCard(p);
  pressedClose_ = pressedCard_ = false;
  if (close) return Tap::Close;
  return click ? Tap::Card : Tap::None;
}

void DrawFullscreen(engine::RenderContext& ctx, const FullscreenView& view) {
  using S = MediationSdk;
  ctx.FillRect({0, 0, kScreenWidth, kScreenHeight}, kDim);
  const engine::Rect card{S::kCardX, S::kCardY, S::kCardWidth, S::kCardHeight};
  ctx.DrawSliced(*engine::ShapeFactory::RoundedRect(kCardRadius), card, {}, kCard);
  const float cx = card.x + card.width / 2;
  Centered(ctx, "Advertisement", 84, true, cx, card.y + card.height * 0.58f, kInk);
  Centered(ctx, Kind(view.format), 44, false, cx, card.y + card.height * 0.58f - 90, kMuted);

  if (view.secondsLeft > 0) {
    // Rounded up so that the count never reads 0 while time is left: 4.2 shows 5 and 0.1 shows 1.
    const int seconds = static_cast<int>(std::ceil(view.secondsLeft));
    Centered(ctx, std::to_string(seconds), 120, true, cx, card.y + 200, kAccent);
  } else {
    Centered(ctx, view.format == AdFormat::Rewarded ? "Reward earned" : "Thanks for watching", 48, false, cx,
             card.y + 220, kAccent);
    const float d = S::kCloseRadius * 2;
    const engine::Rect close{S::kCloseX - S::kCloseRadius, S::kCloseY - S::kCloseRadius, d, d};
    ctx.DrawSprite(*engine::ShapeFactory::Circle(static_cast<int>(d)), close, {}, kCard);
    const float arm = S::kCloseRadius * 0.42f;
    ctx.DrawLine({S::kCloseX - arm, S::kCloseY - arm}, {S::kCloseX + arm, S::kCloseY + arm}, 10, 10, kInk,
                 kInk);
    ctx.DrawLine({S::kCloseX - arm, S::kCloseY + arm}, {S::kCloseX + arm, S::kCloseY - arm}, 10, 10, kInk,
                 kInk);
  }
}

engine::Rect BannerStrip(const BannerView& view) {
  const float width = view.width > 0 ? view.width : kScreenWidth;
  const float height = MediationSdk::kBannerHeight;
  // The y axis points up, so the top strip starts one banner height below 1920 and the bottom one
  // at 0. A width of 800 gives x = (1080 - 800) / 2 = 140.
  const float y = view.position == BannerPosition::TopCenter ? kScreenHeight - height : 0;
  return {(kScreenWidth - width) / 2, y, width, height};
}

void DrawBanner(engine::RenderContext& ctx, const BannerView& view) {
  const engine::Rect strip = BannerStrip(view);
  const float height = strip.height;
  if (view.background.a > 0) ctx.FillRect(strip, view.background);
  // A margin of 12 on each side takes 24 off both width and height; the background shows through
  // it.
  const engine::Rect inner{strip.x + 12, strip.y + 12, strip.width - 24, strip.height - 24};
  ctx.DrawSliced(*engine::ShapeFactory::RoundedRect(16), inner, {}, kCard);
  Centered(ctx, "Advertisement", 44, true, strip.x + strip.width / 2, strip.y + height / 2 - 15, kInk);
}

}  // namespace platform::mediation
