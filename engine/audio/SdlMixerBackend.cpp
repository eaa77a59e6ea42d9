#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL_mixer's device and channels belong to the process: two backends would take each other's
// channels.
bool g_open = false;

Uint8 MixVolume(float volume) {
  return static_cast<Uint8>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const Options& options, std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<SdlMixerBackend> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (g_open) {
    if (error) *error = "the sound device is already in use by another engine";
    return nullptr;
  }
  const MixerLibrary* mix = MixerLibrary::Load(options.library, error);
  if (!mix) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio subsystem");
  mix->Init(MIX_INIT_OGG);  // without it OGG files fail to load, each with its own error line
  if (mix->OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.channels, options.bufferSamples) != 0) {
    auto result = fail("the sound device cannot be opened");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
  }
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  backend->mix_ = mix;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix->QuerySpec(&frequency, &format, &channels);
  backend->device_ = {format, channels, frequency};
  backend->mixChannels_ = mix->AllocateChannels(std::clamp(options.mixChannels, 1, kMaxMixChannels));
  mix->Volume(-1, MIX_MAX_VOLUME);
  g_open = true;
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  mix_->HaltChannel(-1);  // the mixer lets go of every chunk before they are freed
  voices_.clear();
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

SdlMixerBackend::Samples SdlMixerBackend::DeviceSamples(const AudioClipPtr& clip) {
  auto it = converted_.find(clip.get());
  if (it != converted_.end() && it->second.clip.lock() == clip) return it->second.samples;
  // Drop conversions of clips that are gone (voices still playing them keep their own share).
  std::erase_if(converted_, [](const auto& entry) { return entry.second.clip.expired(); });
  std::string error;
  const auto& data = clip->data();
  auto bytes =
      ConvertAudio(reinterpret_cast<const std::uint8_t*>(data.data()), data.size() * sizeof(std::int16_t),
                   {AUDIO_S16SYS, clip->channels(), clip->frequency()}, device_, &error);
  if (!bytes) {
    Log::Errorf("Sound '{}' cannot be converted for the device: {}.", clip->name(), error);
    return nullptr;
  }
  auto samples = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  converted_[clip.get()] = {clip, samples};
  return samples;
}

int SdlMixerBackend::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
  for (;;) {
    const int channel = mix_->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) return channel;
    if (mix_->GroupAvailable(-1) >= 0 || mixChannels_ >= kMaxMixChannels) {
      if (!warnedFull_) Log::Warningf("A sound could not start: {}.", SDL_GetError());
      warnedFull_ = true;
      return -1;
    }
    mixChannels_ = mix_->AllocateChannels(std::min(mixChannels_ * 2, kMaxMixChannels));
  }
}

bool SdlMixerBackend::Start(VoiceId id, const AudioClipPtr& clip, float volume, bool loop, bool /*oneShot*/,
                            bool paused) {
  if (!clip || clip->samples() == 0 || clip->data().empty()) return false;  // silent: nothing to play
  Samples samples = DeviceSamples(clip);
  if (!samples || samples->empty()) return false;
  auto voice = std::make_unique<Voice>();
  voice->samples = samples;
  voice->chunk.allocated = 0;
  voice->chunk.abuf = const_cast<Uint8*>(samples->data());  // the mixer only reads it
  voice->chunk.alen = static_cast<Uint32>(samples->size());
  voice->chunk.volume = paused ? 0 : MixVolume(volume);
  const int channel = PlayOnFreeChannel(&voice->chunk, loop);
  if (channel < 0) return false;
  if (paused) {
    mix_->Pause(channel);
    mix_->VolumeChunk(&voice->chunk, MixVolume(volume));
  }
  // A channel that finished on its own is free again: the voice that had it is over.
  if (auto old = channelVoice_.find(channel); old != channelVoice_.end()) voices_.erase(old->second);
  voice->channel = channel;
  channelVoice_[channel] = id;
  voices_[id] = std::move(voice);
  return true;
}

SdlMixerBackend::Voice* SdlMixerBackend::Playing(VoiceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : it->second.get();
}

void SdlMixerBackend::Stop(VoiceId id) {
  Voice* v = Playing(id);
  if (!v) return;
  mix_->HaltChannel(v->channel);
  channelVoice_.erase(v->channel);
  voices_.erase(id);
}

void SdlMixerBackend::Finish(VoiceId id) {
  // Kept until its channel is taken again, so a tail still in the device's buffer plays out.
  if (Voice* v = Playing(id)) v->finished = true;
}

void SdlMixerBackend::SetVolume(VoiceId id, float volume) {
  if (Voice* v = Playing(id)) mix_->VolumeChunk(&v->chunk, MixVolume(volume));
}

void SdlMixerBackend::SetPaused(VoiceId id, bool paused) {
  Voice* v = Playing(id);
  if (!v || v->finished) return;
  if (paused)
    mix_->Pause(v->channel);
  else
    mix_->Resume(v->channel);
}

}  // namespace engine
