#pragma once
// AudioSource: plays a clip (Play, looping or not) and any number of one-shots over it.
//
// Volume (0..1) and mute apply at once to everything the source is playing, one-shots included
// (a one-shot sounds at volume * volumeScale). Pause holds all of it; Stop ends all of it. A
// disabled source, or one on an inactive object, cannot play (a warning says so); disabling it
// stops it. With playOnAwake (the default) the clip starts whenever the source becomes enabled.
// The loop flag is read when the clip starts. Playing time runs on the unscaled clock and stops
// while the source or the listener is paused.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Starts the clip from its beginning (a playing one restarts); one-shots go on.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever the source is playing; the clip field is untouched.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  // True while the clip or a one-shot sounds (a paused source is not playing; a paused listener
  // leaves this true).
  bool isPlaying() const;
  // Seconds into the clip; 0 when it is not playing.
  float time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Share(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  bool CanPlay(const char* what) const;
  void Prune() const;
  void SetPaused(bool paused);  // the main voice and every one-shot

  AudioClipPtr clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;

  VoiceId main_ = 0;
  struct OneShot {
    VoiceId id;
    float scale;
  };
  mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
