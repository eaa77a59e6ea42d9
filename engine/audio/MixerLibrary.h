#pragma once
// SDL_mixer, opened when sound is first wanted instead of with the program: it brings some thirty
// libraries (decoders, synthesisers, sound servers) that a run without a sound device never uses,
// and loading them was a large part of the time to the first frame. The header gives the types;
// the functions are looked up in the library once it is open.
#include <SDL_mixer.h>

#include <string>

#include "engine/core/RuntimeLibrary.h"

namespace engine {

class MixerLibrary {
 public:
  static constexpr const char* kDefaultName = "libSDL2_mixer-2.0.so.0";

  // Opens the library (once per name for the process: it is never closed). Null and the reason in
  // *error when it cannot be opened or lacks a function ("SDL_mixer (libSDL2_mixer-2.0.so.0)
  // cannot be loaded: ...").
  static const MixerLibrary* Load(const std::string& name, std::string* error);
  // The library opened first, or null when none has been (nothing is opened here).
  static const MixerLibrary* Loaded();

  const std::string& name() const { return name_; }

  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_VolumeChunk) VolumeChunk = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;

 private:
  friend class RuntimeLibrary<MixerLibrary>;
  MixerLibrary() = default;
  static void Bind(LibrarySymbols& symbols, MixerLibrary& lib);
  std::string name_;
};

}  // namespace engine
