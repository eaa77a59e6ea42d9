#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>

namespace engine {
namespace {

// The libraries opened so far, by name; the process keeps them, as it would a linked library.
struct Opened {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<MixerLibrary>> byName;
  const MixerLibrary* first = nullptr;
};

Opened& Libraries() {
  static Opened opened;
  return opened;
}

template <class F>
bool Find(void* handle, const char* symbol, F& out) {
  out = reinterpret_cast<F>(dlsym(handle, symbol));
  return out != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(const std::string& name, std::string* error) {
  Opened& opened = Libraries();
  std::lock_guard lock(opened.mutex);
  if (auto it = opened.byName.find(name); it != opened.byName.end()) return it->second.get();
  auto fail = [&](const std::string& why) -> const MixerLibrary* {
    if (error) *error = fmt::format("SDL_mixer ({}) cannot be loaded: {}", name, why);
    return nullptr;
  };
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return fail(why ? why : "unknown error");
  }
  std::unique_ptr<MixerLibrary> lib(new MixerLibrary());
  lib->name_ = name;
  const char* missing = nullptr;
  auto need = [&](const char* symbol, auto& out) {
    if (!missing && !Find(handle, symbol, out)) missing = symbol;
  };
  need("Mix_Init", lib->Init);
  need("Mix_OpenAudio", lib->OpenAudio);
  need("Mix_CloseAudio", lib->CloseAudio);
  need("Mix_QuerySpec", lib->QuerySpec);
  need("Mix_AllocateChannels", lib->AllocateChannels);
  need("Mix_Volume", lib->Volume);
  need("Mix_VolumeChunk", lib->VolumeChunk);
  need("Mix_PlayChannel", lib->PlayChannel);
  need("Mix_HaltChannel", lib->HaltChannel);
  need("Mix_Pause", lib->Pause);
  need("Mix_Resume", lib->Resume);
  need("Mix_GroupAvailable", lib->GroupAvailable);
  need("Mix_LoadWAV", lib->LoadWAV);
  need("Mix_FreeChunk", lib->FreeChunk);
  if (missing) {
    dlclose(handle);
    return fail(fmt::format("it has no {}", missing));
  }
  const MixerLibrary* loaded = lib.get();
  opened.byName.emplace(name, std::move(lib));
  if (!opened.first) opened.first = loaded;
  return loaded;
}

const MixerLibrary* MixerLibrary::Loaded() {
  Opened& opened = Libraries();
  std::lock_guard lock(opened.mutex);
  return opened.first;
}

}  // namespace engine
