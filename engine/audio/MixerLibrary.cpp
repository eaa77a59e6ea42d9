/*
 * Fills a table of function pointers from the SDL_mixer library at run time, leaving the opening
 * to RuntimeLibrary.
 */
#include "engine/audio/MixerLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Load(const std::string& name, std::string* error) {
  return RuntimeLibrary<MixerLibrary>::Load("SDL_mixer", name, error);
}

const MixerLibrary* MixerLibrary::Loaded() { return RuntimeLibrary<MixerLibrary>::Loaded(); }

// Each string must name the function its pointer was declared from: the compiler cannot check the
// pair, and a mismatch would call through the wrong signature. A pointer added to the class needs
// a line here or it stays null.
void MixerLibrary::Bind(LibrarySymbols& symbols, MixerLibrary& lib) {
  symbols.Need("Mix_Init", lib.Init);
  symbols.Need("Mix_OpenAudio", lib.OpenAudio);
  symbols.Need("Mix_CloseAudio", lib.CloseAudio);
  symbols.Need("Mix_QuerySpec", lib.QuerySpec);
  symbols.Need("Mix_AllocateChannels", lib.AllocateChannels);
  symbols.Need("Mix_Volume", lib.Volume);
  symbols.Need("Mix_VolumeChunk", lib.VolumeChunk);
  symbols.Need("Mix_PlayChannel", lib.PlayChannel);
  symbols.Need("Mix_HaltChannel", lib.HaltChannel);
  symbols.Need("Mix_Pause", lib.Pause);
  symbols.Need("Mix_Resume", lib.Resume);
  symbols.Need("Mix_GroupAvailable", lib.GroupAvailable);
  symbols.Need("Mix_LoadWAV", lib.LoadWAV);
  symbols.Need("Mix_FreeChunk", lib.FreeChunk);
}

}  // namespace engine
