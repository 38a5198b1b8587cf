/*
 * Fills a table of mixer functions once and hands out a pointer to it. Depending on the build, the
 * entries are looked up by name in a library opened at run time or taken from the linked symbols.
 * The result, good or bad, is kept for the life of the process, so a failed load is not tried
 * again.
 */
#include "platform/sdl/mixer_library.h"

#include <SDL.h>

#include "platform/sdl/library_binder.h"

namespace tc {
namespace {

struct Loaded {
  MixerLibrary functions{};
  bool ok = false;
  std::string why;
};

#ifdef TINYCHEF_MIXER_LIBRARY
Loaded load() {
  Loaded l;
  LibraryBinder library(TINYCHEF_MIXER_LIBRARY);
  MixerLibrary& f = l.functions;
  // The chain stops at the first missing name, leaving the later entries null; the table is handed
  // out only when every lookup succeeded, so callers need not check single entries.
  l.ok =
      library.bind("Mix_Init", f.init) && library.bind("Mix_Quit", f.quit) &&
      library.bind("Mix_OpenAudio", f.openAudio) && library.bind("Mix_CloseAudio", f.closeAudio) &&
      library.bind("Mix_AllocateChannels", f.allocateChannels) &&
      library.bind("Mix_LoadMUS_RW", f.loadMusic) && library.bind("Mix_FreeMusic", f.freeMusic) &&
      library.bind("Mix_LoadWAV_RW", f.loadChunk) && library.bind("Mix_FreeChunk", f.freeChunk) &&
      library.bind("Mix_PlayMusic", f.playMusic) &&
      library.bind("Mix_PlayChannelTimed", f.playChannel) && library.bind("Mix_Volume", f.volume) &&
      library.bind("Mix_VolumeMusic", f.volumeMusic) && library.bind("Mix_Playing", f.playing) &&
      library.bind("Mix_PlayingMusic", f.playingMusic) && library.bind("Mix_Pause", f.pause) &&
      library.bind("Mix_Resume", f.resume) && library.bind("Mix_PauseMusic", f.pauseMusic) &&
      library.bind("Mix_ResumeMusic", f.resumeMusic) &&
      library.bind("Mix_HaltChannel", f.haltChannel) && library.bind("Mix_HaltMusic", f.haltMusic);
  l.why = library.why();
  return l;
}
#else
// Linked in (the web build links everything statically).
Loaded load() {
  Loaded l;
  // Filled by position: the order must match the members of MixerLibrary. Several entries share a
  // type, such as Mix_Pause and Mix_Resume, so swapping them would still compile.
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
