#include "app/scenes/game/SettingSwitchRow.h"

#include "app/prefabs/SwitchLook.h"
#include "app/scenes/game/PageKit.h"
#include "engine/ui/SvgImage.h"

namespace app {
namespace {

using engine::Vector2;

constexpr float kDiameter = 150;
constexpr float kSpacing = 230;   // between the buttons' centres
constexpr int kFacePixels = 192;  // the faces' pictures, sharp up to a full-size window
constexpr float kCaptionSize = 34;
constexpr float kCaptionBelow = 118;
constexpr float kLineHeight = 1.4f;  // a one-line caption's box against its font size

struct Switch {
  const char* name;
  const char* caption;
  Icon on;
};
constexpr Switch kSwitches[] = {{"SoundButton", "SOUND", Icon::SoundOn},
                                {"MusicButton", "MUSIC", Icon::MusicOn},
                                {"VibratorButton", "VIBRATION", Icon::VibrationOn}};

engine::Button& SwitchButton(engine::Object& card, const Switch& s, Vector2 at) {
  engine::Button& button = page::RoundButton(card, s.name, s.on, at, kDiameter, BodyStyle::Secondary);
  // The face is a picture the page swaps (its sprite), so the icon is a plain image.
  auto* face = page::FaceOf(button).FindChild("Icon")->GetComponent<engine::SvgImage>();
  face->svg.clear();
  button.targetGraphic = face;
  page::Label(card, std::string(s.name) + "Caption", s.caption, kCaptionSize, page::kInk,
              at - Vector2{0, kCaptionBelow}, {kSpacing, kCaptionSize * kLineHeight});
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
  page.soundOn = IconSprite(Icon::SoundOn, kFacePixels);
  page.soundOff = IconSprite(Icon::SoundOff, kFacePixels);
  page.musicOn = IconSprite(Icon::MusicOn, kFacePixels);
  page.musicOff = IconSprite(Icon::MusicOff, kFacePixels);
  page.vibratorOn = IconSprite(Icon::VibrationOn, kFacePixels);
  page.vibratorOff = IconSprite(Icon::VibrationOff, kFacePixels);
  // Off reads at a glance: a grey body as well as the struck-out picture.
  SwitchLook::On(*buttons[0], BodyStyle::Secondary, page.soundOff);
  SwitchLook::On(*buttons[1], BodyStyle::Secondary, page.musicOff);
  SwitchLook::On(*buttons[2], BodyStyle::Secondary, page.vibratorOff);
}

}  // namespace app
