#pragma once
// SDL_mixer's functions. On a desktop the library is opened when the sound device is, not
// at exec: it and the decoders it links take milliseconds to map and link, which the
// game then spends on a thread of its own while video starts instead of before main().
#include <SDL_mixer.h>

#include <string>

namespace tc {

struct MixerLibrary {
  decltype(&Mix_Init) init;
  decltype(&Mix_Quit) quit;
  decltype(&Mix_OpenAudio) openAudio;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_LoadMUS_RW) loadMusic;
  decltype(&Mix_FreeMusic) freeMusic;
  decltype(&Mix_LoadWAV_RW) loadChunk;
  decltype(&Mix_FreeChunk) freeChunk;
  decltype(&Mix_PlayMusic) playMusic;
  decltype(&Mix_PlayChannelTimed) playChannel;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_VolumeMusic) volumeMusic;
  decltype(&Mix_Playing) playing;
  decltype(&Mix_PlayingMusic) playingMusic;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_PauseMusic) pauseMusic;
  decltype(&Mix_ResumeMusic) resumeMusic;
  decltype(&Mix_HaltChannel) haltChannel;
  decltype(&Mix_HaltMusic) haltMusic;
};

// The functions, the library opened on the first call (any thread; later calls wait for
// it); null with `why` set when it cannot be opened.
const MixerLibrary* mixerLibrary(std::string* why = nullptr);

}  // namespace tc
