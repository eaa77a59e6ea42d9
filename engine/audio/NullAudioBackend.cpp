/*
 * Keeps two lists in place of a device: plays_, a history of starts, and voices_, those not yet
 * stopped or finished. Later volume and pause changes touch voices_ alone, so a record in plays_
 * keeps the values it was started with.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

bool NullAudioBackend::Start(VoiceId id, const AudioClipPtr& clip, float volume, bool loop, bool oneShot,
                             bool paused) {
  if (!clip) return false;
  plays_.push_back({id, clip->name(), volume, loop, oneShot, paused});
  voices_.push_back({id, clip->name(), volume, loop, oneShot, paused});
  return true;
}

void NullAudioBackend::Stop(VoiceId id) {
  // Counts just voices still present, so a second Stop of the same id adds nothing, and neither
  // does Finish.
  if (FindVoice(id)) ++stops_;
  Remove(id);
}

void NullAudioBackend::Finish(VoiceId id) { Remove(id); }

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
  if (Voice* v = FindVoice(id)) v->volume = volume;
}

void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
  if (Voice* v = FindVoice(id)) v->paused = paused;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  // Points into the vector, so a later Start or removal can leave it dangling.
  return it == voices_.end() ? nullptr : &*it;
}

NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void NullAudioBackend::Remove(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

}  // namespace engine
