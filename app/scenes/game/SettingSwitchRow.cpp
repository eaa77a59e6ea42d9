#include "app/scenes/game/SettingSwitchRow.h"

#include "app/scenes/game/PageKit.h"
#include "engine/render/ShapeFactory.h"

namespace app {
namespace {

using engine::Vector2;

constexpr float kDiameter = 150;
constexpr float kSpacing = 230;  // between the buttons' centres
constexpr float kFacePixels = 84;
constexpr float kCaptionSize = 34;
constexpr float kCaptionBelow = 118;

struct Switch {
  const char* name;
  const char* caption;
};
constexpr Switch kSwitches[] = {
    {"SoundButton", "SOUND"}, {"MusicButton", "MUSIC"}, {"VibratorButton", "VIBRATION"}};

engine::Button& SwitchButton(engine::Object& card, const Switch& s, Vector2 at) {
  engine::Button& button = page::RoundButton(card, s.name, "", at, kDiameter, page::kSecondary);
  // The face is the icon over the body; the page swaps its picture.
  engine::Object& icon = page::Placed("Icon", button.gameObject(), {0, 0}, {kFacePixels, kFacePixels});
  auto& face = icon.AddComponent<engine::Image>();
  face.raycastTarget = false;
  button.targetGraphic = &face;
  page::Label(card, std::string(s.name) + "Caption", s.caption, kCaptionSize, page::kInk,
              at - Vector2{0, kCaptionBelow}, {kSpacing, kCaptionSize * 1.4f});
  return button;
}

}  // namespace

void BuildSettingSwitchRow(engine::Object& card, float y, game::SettingSwitches& page) {
  engine::Button* buttons[3];
  for (int i = 0; i < 3; ++i)
    buttons[i] = &SwitchButton(card, kSwitches[i], {(static_cast<float>(i) - 1) * kSpacing, y});
  page.soundButton = buttons[0];
  page.musicButton = buttons[1];
  page.vibratorButton = buttons[2];
  const int pixels = static_cast<int>(kFacePixels);
  page.soundOn = page.musicOn = page.vibratorOn = engine::ShapeFactory::Circle(pixels);
  page.soundOff = page.musicOff = page.vibratorOff = engine::ShapeFactory::Ring(pixels, pixels / 8);
}

}  // namespace app
