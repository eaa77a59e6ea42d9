#pragma once
// What the two settings pages share: the sound, music and vibration switches. Each button shows
// the face of its stored state; a press reverses the stored state and then clicks, so switching
// sound off is silent and switching it on clicks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class SettingSwitches : public engine::Component {
 public:
  static constexpr int kClickClip = 0;
  static constexpr int kPageClip = 1;

  // Scene references.
  engine::Ref<engine::Image> mask;  // the backdrop; its MaskShowFade is used
  engine::SpritePtr soundOn, soundOff, musicOn, musicOff, vibratorOn, vibratorOff;
  engine::Ref<engine::Button> soundButton, musicButton, vibratorButton, closeButton;

  // Sets the switch (stored, and acting on the players or the haptics) and the button's face.
  void ChangeSound(bool on);
  void ChangeMusic(bool on);
  void ChangeVibrator(bool on);
  void SoundButtonClick();
  void MusicButtonClick();
  void VibratorButtonClick();

 protected:
  // The stored switches, read with their default (on), applied and written back.
  void ApplyStoredSwitches();
  // Binds the switch buttons and the close button (to the page's own Close).
  void BindSwitches();
  virtual void Close() = 0;
};

}  // namespace game
