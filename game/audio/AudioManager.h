#pragma once
// The sound and music switches. Each is kept in the preferences ("SoundEnable", "MusicEnable":
// 1 on, anything else off) and acts on its player's volume: a switched-off player still plays,
// at volume 0. Both are read back, and written, whenever the AudioManager object is created.
// The switches and their listeners belong to the running engine: a new engine starts with both
// off and no listeners.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/audio/BGMManager.h"
#include "game/audio/SFXManager.h"
#include "game/events/CallBack.h"

namespace game {

class AudioManager : public engine::Component {
 public:
  static constexpr const char* kSoundEnableKey = "SoundEnable";
  static constexpr const char* kMusicEnableKey = "MusicEnable";

  // The scene's switch holder; null before its object is created and once it is destroyed.
  inline static engine::Ref<AudioManager> Instance;
  // Raised with the new value whenever either switch is set (it does not say which).
  static CallBack<bool>& OnSwitch() { return Held().onSwitch; }

  engine::Ref<SFXManager> sfxManager;  // scene references
  engine::Ref<BGMManager> bgmManager;

  // The switches. Setting one stores it, sets its player's volume to 1 or 0 and raises OnSwitch.
  static bool SoundOn() { return Held()._soundOn; }
  static void SoundOn(bool value);
  static bool MusicOn() { return Held()._musicOn; }
  static void MusicOn(bool value);

  static void MusicSwitch(bool isOn);  // logs the new value, then sets MusicOn
  static void SoundSwitch(bool isOn);
  static void Switch();  // reverses SoundOn
  static void PlaySFX(int index);
  static void PlayBgm(int index);  // does nothing: the music player starts itself
  // Adds the callback to OnSwitch, then raises OnSwitch for every listener with SoundOn.
  static void BindEvent(const CallBack<bool>& callback);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The volume goes on the source of the player's own object: the player's own field is set only
  // when the player is created, which may come after this object.
  static void SetPlayerVolume(engine::Component* player, bool on);

  // Kept by the engine (one per engine, made at first use).
  struct State {
    bool _soundOn = false;
    bool _musicOn = false;
    CallBack<bool> onSwitch;
  };
  static State& Held() { return engine::Engine::Current().Service<State>(); }
};

}  // namespace game
