#pragma once
// The look's frames, in the icons' colours: raised button bodies (a face over a darker lip),
// round ones for glyph buttons, page cards with a soft shadow, the title ribbon and a progress
// bar. Drawn from the engine's shapes (the ribbon from its SVG), so they are sharp at any size.
// Sizes are design pixels; each is centred in its parent unless moved.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/SvgImage.h"

namespace app {

enum class BodyStyle {
  Primary,    // green: play, continue, claim
  Secondary,  // blue: glyph buttons, second choices
  Neutral,    // white with dark ink: quiet buttons on a card
  Warning,    // coral: quit, close on a card
  Muted,      // grey: a switched-off toggle, an unaffordable offer
};

struct BodyColors {
  engine::Color face;
  engine::Color lip;
  engine::Color ink;  // for the text or glyph on it
};
BodyColors ColorsOf(BodyStyle style);

// A UI object filling its parent, grown by `grow` (negative: inset) and moved by `offset`.
engine::Object& Stretched(engine::Object& parent, std::string name, engine::Vector2 grow = {0, 0},
                          engine::Vector2 offset = {0, 0});
// A plain image on the object in one colour (a rectangle filling its RectTransform).
engine::Image& AddFill(engine::Object& object, engine::Color color);
// A plain circle of `diameter` on the object, in one colour, never a tap target.
engine::Image& AddDisc(engine::Object& object, float diameter, engine::Color color);

// root (named `name`) is the lip and holds the Button if the caller adds one; face is lifted by
// the lip's height. Put the icon and text under face.
struct ButtonBody {
  engine::Object& root;
  engine::Image& lip;
  engine::Image& face;
};
ButtonBody MakeButtonBody(engine::Object& parent, BodyStyle style, engine::Vector2 size,
                          std::string name = "Body");
ButtonBody MakeRoundButtonBody(engine::Object& parent, BodyStyle style, float diameter,
                               std::string name = "Body");
void SetBodyStyle(const ButtonBody& body, BodyStyle style);

// A white card with rounded corners on a soft shadow. The returned root has no picture of its own:
// its first children are "Shadow" and "Face", so the page's content added under it draws on top.
engine::Object& MakePanelCard(engine::Object& parent, engine::Vector2 size, std::string name = "Card");

// The title ribbon, sliced so its folded ends keep their shape at any width; the title text goes
// on top (its centre band is the upper 80 % of the height).
engine::SvgImage& MakeRibbon(engine::Object& parent, float width, float height, std::string name = "Ribbon");

// A rounded track (a light rim, on the root, round a dark groove, its child "Groove") and its
// fill (Filled, horizontal from the left: set fill.SetFillAmount(0..1)).
struct ProgressBar {
  engine::Image& track;
  engine::Image& fill;
};
ProgressBar MakeProgressBar(engine::Object& parent, engine::Vector2 size, engine::Color fillColor,
                            std::string name = "Progress");

}  // namespace app
