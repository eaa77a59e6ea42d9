#pragma once
// The common part of the two audio players: the audio source on the player's own object and the
// static Instance of each kind, which is the first player of that kind to be created.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioType.h"

namespace game {

template <class T>
class SoundManagerBase : public engine::Component {
 public:
  AudioType type = AudioType::SFX;
  engine::Ref<engine::AudioSource> audiosource;

  // The first player of this kind; null before it is created and once it is destroyed. A later
  // second player keeps working but does not take its place.
  inline static engine::Ref<T> Instance;

 protected:
  // Subclasses override this creation step and call it first.
  void Awake() override {
    audiosource = GetComponent<engine::AudioSource>();
    if (!Instance) Instance = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (Instance == static_cast<T*>(this)) Instance.Reset();
  }
};

}  // namespace game
