#include "platform/sdl/mixer_library.h"

#include <SDL.h>

namespace tc {
namespace {

struct Loaded {
  MixerLibrary functions{};
  bool ok = false;
  std::string why;
};

#ifdef TINYCHEF_MIXER_LIBRARY
template <class F>
bool bind(void* library, const char* name, F& f, std::string& why) {
  f = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  if (!f && why.empty()) why = std::string("no ") + name + " in " + TINYCHEF_MIXER_LIBRARY;
  return f != nullptr;
}

Loaded load() {
  Loaded l;
  void* library = SDL_LoadObject(TINYCHEF_MIXER_LIBRARY);
  if (!library) {
    l.why = std::string("cannot open ") + TINYCHEF_MIXER_LIBRARY + ": " + SDL_GetError();
    return l;
  }
  MixerLibrary& f = l.functions;
  std::string& why = l.why;
  l.ok = bind(library, "Mix_Init", f.init, why) && bind(library, "Mix_Quit", f.quit, why) &&
         bind(library, "Mix_OpenAudio", f.openAudio, why) &&
         bind(library, "Mix_CloseAudio", f.closeAudio, why) &&
         bind(library, "Mix_AllocateChannels", f.allocateChannels, why) &&
         bind(library, "Mix_LoadMUS_RW", f.loadMusic, why) &&
         bind(library, "Mix_FreeMusic", f.freeMusic, why) &&
         bind(library, "Mix_LoadWAV_RW", f.loadChunk, why) &&
         bind(library, "Mix_FreeChunk", f.freeChunk, why) &&
         bind(library, "Mix_PlayMusic", f.playMusic, why) &&
         bind(library, "Mix_PlayChannelTimed", f.playChannel, why) &&
         bind(library, "Mix_Volume", f.volume, why) &&
         bind(library, "Mix_VolumeMusic", f.volumeMusic, why) &&
         bind(library, "Mix_Playing", f.playing, why) &&
         bind(library, "Mix_PlayingMusic", f.playingMusic, why) &&
         bind(library, "Mix_Pause", f.pause, why) && bind(library, "Mix_Resume", f.resume, why) &&
         bind(library, "Mix_PauseMusic", f.pauseMusic, why) &&
         bind(library, "Mix_ResumeMusic", f.resumeMusic, why) &&
         bind(library, "Mix_HaltChannel", f.haltChannel, why) &&
         bind(library, "Mix_HaltMusic", f.haltMusic, why);
  return l;  // the library stays open for the life of the process
}
#else
// Linked in (the web build links everything statically).
Loaded load() {
  Loaded l;
  l.functions = {&Mix_Init,
                 &Mix_Quit,
                 &Mix_OpenAudio,
                 &Mix_CloseAudio,
                 &Mix_AllocateChannels,
                 &Mix_LoadMUS_RW,
                 &Mix_FreeMusic,
                 &Mix_LoadWAV_RW,
                 &Mix_FreeChunk,
                 &Mix_PlayMusic,
                 &Mix_PlayChannelTimed,
                 &Mix_Volume,
                 &Mix_VolumeMusic,
                 &Mix_Playing,
                 &Mix_PlayingMusic,
                 &Mix_Pause,
                 &Mix_Resume,
                 &Mix_PauseMusic,
                 &Mix_ResumeMusic,
                 &Mix_HaltChannel,
                 &Mix_HaltMusic};
  l.ok = true;
  return l;
}
#endif

}  // namespace

const MixerLibrary* mixerLibrary(std::string* why) {
  static const Loaded loaded = load();
  if (!loaded.ok && why) *why = loaded.why;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace tc
