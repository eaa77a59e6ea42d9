#pragma once
// The pieces the home screen and the pages are built from: full-screen roots, labels, buttons and
// cards in the game's flat look. Sizes and positions are design pixels.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app::page {

inline constexpr engine::Color kInk{0.16f, 0.18f, 0.25f, 1};  // dark text on a card
inline constexpr engine::Color kCardColor{1, 1, 1, 1};
inline constexpr engine::Color kPrimary{0.22f, 0.72f, 0.42f, 1};    // play, continue
inline constexpr engine::Color kSecondary{0.25f, 0.52f, 0.93f, 1};  // round glyph buttons
inline constexpr engine::Color kWarning{0.93f, 0.38f, 0.33f, 1};    // quit, close
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// A UI object filling its parent.
engine::Object& Stretched(std::string name, engine::Object& parent);
// A UI object of `size` at `position` from the anchor point (both anchors there; pivot centred).
engine::Object& Placed(std::string name, engine::Object& parent, engine::Vector2 position,
                       engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
engine::Text& Label(engine::Object& parent, std::string name, std::string text, float fontSize,
                    engine::Color color, engine::Vector2 position, engine::Vector2 size);
// A rounded button body with its caption (the Button's Image is the body).
engine::Button& TextButton(engine::Object& parent, std::string name, std::string caption,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color);
// A round button with the icon of that name ("gear", "close", ...) in a child named "Icon" (none
// for an empty name).
engine::Button& RoundButton(engine::Object& parent, std::string name, const std::string& icon,
                            engine::Vector2 position, float diameter, engine::Color color,
                            engine::Vector2 anchor = {0.5f, 0.5f});
// A white card on a soft shadow, with a canvas group (alpha 0: the page fades it in).
struct Card {
  engine::Object& object;
  engine::Image& image;
  engine::CanvasGroup& group;
};
Card MakeCard(engine::Object& parent, std::string name, engine::Vector2 position, engine::Vector2 size);

}  // namespace app::page
