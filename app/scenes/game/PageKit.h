#pragma once
// The pieces the home screen and the pages are built from, in the game's look (the icons' button
// bodies and cards): full-screen roots, labels, buttons and cards. Sizes and positions are design
// pixels.
#include <string>

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app::page {

inline constexpr engine::Color kInk{0.23f, 0.27f, 0.38f, 1};  // dark text on a card
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr float kLineBox = 1.3f;  // a one-line label's height against its font size

// A UI object of `size` at `position` from the anchor point (both anchors there; pivot centred).
engine::Object& Placed(engine::Object& parent, std::string name, engine::Vector2 position,
                       engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
engine::Text& Label(engine::Object& parent, std::string name, std::string text, float fontSize,
                    engine::Color color, engine::Vector2 position, engine::Vector2 size);
// A raised button body with its caption in a child "Caption" of its face. The Button is on the root.
engine::Button& TextButton(engine::Object& parent, std::string name, std::string caption,
                           engine::Vector2 position, engine::Vector2 size, BodyStyle style);
// A round button body with the icon's glyph over it (a child "Icon" of its face).
engine::Button& RoundButton(engine::Object& parent, std::string name, Icon icon, engine::Vector2 position,
                            float diameter, BodyStyle style, engine::Vector2 anchor = {0.5f, 0.5f});
// The face object of a button made above (where its icon and caption go).
engine::Object& FaceOf(engine::Button& button);
// The caption of a TextButton.
engine::Text& CaptionOf(engine::Button& button);
// A rewarded-advertisement button's ready mark: its enabler (`Enabler`, RewardReady or
// RewardedAdsButtonSelfCheck) keeps it interactable only while an advertisement is ready, and
// its face shows grey while it is not; a press darkens the face instead of shrinking the button.
void TintFace(engine::Button& button);
template <class Enabler>
Enabler& MarkRewardedReadiness(engine::Button& button) {
  TintFace(button);
  return button.gameObject().AddComponent<Enabler>();
}
// A white card on a soft shadow, with a canvas group (alpha 0: the page fades it in) and an image
// of its own (clear) that stands for the card.
struct Card {
  engine::Object& object;
  engine::Image& image;
  engine::CanvasGroup& group;
};
Card MakeCard(engine::Object& parent, std::string name, engine::Vector2 position, engine::Vector2 size);

}  // namespace app::page
