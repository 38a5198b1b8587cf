#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tc {
namespace {

constexpr int kRate = 44100;
constexpr int kBufferSamples = 1024;  // about 23 ms: a tap is heard at once
constexpr int kChannelBits = 6;       // 32 channels fit in the low bits of a handle
// A looping clip in a file this large is music: streamed as it plays, not decoded whole
// into memory (the tune is tens of seconds, megabytes once decoded) before the first frame.
constexpr std::uintmax_t kStreamFrom = std::uintmax_t{64} * 1024;
constexpr int kMaxGeneration = (1 << 24) - 1;

double performanceSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

int mixVolume(float volume) {
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudio::MixerAudio(std::string contentRoot, Log log, Clock clock)
    : root_(std::move(contentRoot)), log_(std::move(log)), clock_(std::move(clock)) {
  if (!log_) log_ = [](const std::string& m) { SDL_Log("%s", m.c_str()); };
  if (!clock_) clock_ = performanceSeconds;

  std::string why;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      ownsSubsystem_ = true;
    } else {
      why = SDL_GetError();
    }
  }
  if (why.empty()) {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) {
      open_ = true;
      Mix_AllocateChannels(kChannels);
    } else {
      why = Mix_GetError();
    }
  }
  if (!open_) {
    log_("audio: no sound device (" + why + "); playing silently");
    const std::string lengths = (std::filesystem::path(root_) / "sounds" / "sounds.json").string();
    silent_ = std::make_unique<HeadlessAudio>(HeadlessAudio::fromFile(lengths, log_));
    lastClock_ = clock_();
  }
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_) {
      if (c) Mix_FreeChunk(c);
    }
    for (auto& [name, m] : music_) {
      if (m) Mix_FreeMusic(m);
    }
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::syncSilentClock() const {
  const double t = clock_();
  if (!paused_) silent_->advance(t - lastClock_);
  lastClock_ = t;
}

std::string MixerAudio::pathOf(const std::string& clip) const {
  return (std::filesystem::path(root_) / "sounds" / (clip + ".ogg")).string();
}

Mix_Music* MixerAudio::music(const std::string& clip) {
  if (auto it = music_.find(clip); it != music_.end()) return it->second;
  std::error_code ec;
  const std::string path = pathOf(clip);
  Mix_Music* m = nullptr;
  if (std::filesystem::file_size(path, ec) >= kStreamFrom && !ec) {
    // By its bytes, as chunks are, not by the file's name; the stream keeps the file open.
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) m = Mix_LoadMUS_RW(rw, 1);
    if (!m) log_("audio: cannot stream \"" + clip + "\": " + Mix_GetError() + "; decoding it");
  }
  music_[clip] = m;
  return m;
}

int MixerAudio::playMusic(Mix_Music* m, const std::string& clip, float volume) {
  Mix_VolumeMusic(mixVolume(volume));
  if (Mix_PlayMusic(m, -1) < 0) {
    log_("audio: cannot play \"" + clip + "\": " + Mix_GetError());
    return 0;
  }
  if (paused_) Mix_PauseMusic();
  musicGeneration_ = musicGeneration_ >= kMaxGeneration ? 1 : musicGeneration_ + 1;
  return (musicGeneration_ << kChannelBits) | kMusicChannel;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  const std::string path = pathOf(clip);
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c && reported_.insert(clip).second) {
    log_("audio: cannot load clip \"" + clip + "\" from " + path + ": " + Mix_GetError());
  }
  chunks_[clip] = c;
  return c;
}

int MixerAudio::play(const std::string& clip, bool loop, float volume) {
  if (!open_) {
    syncSilentClock();
    return silent_->play(clip, loop, volume);
  }
  if (loop) {
    if (Mix_Music* m = music(clip)) return playMusic(m, clip, volume);
  }
  Mix_Chunk* c = chunk(clip);
  if (!c) return 0;
  // Pick the channel ourselves so its volume is set before the first sample mixes.
  int channel = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Mix_Playing(ch) == 0) {
      channel = ch;
      break;
    }
  }
  if (channel < 0) {
    if (!reportedBusy_) {
      reportedBusy_ = true;
      log_("audio: every channel busy; a clip was skipped");
    }
    return 0;
  }
  Mix_Volume(channel, mixVolume(volume));
  if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
    log_("audio: cannot play \"" + clip + "\": " + Mix_GetError());
    return 0;
  }
  int& gen = generation_[static_cast<std::size_t>(channel)];
  gen = gen >= kMaxGeneration ? 1 : gen + 1;
  return (gen << kChannelBits) | channel;
}

void MixerAudio::stop(int handle) {
  if (!open_) {
    syncSilentClock();
    silent_->stop(handle);
    return;
  }
  const int channel = channelOf(handle);
  if (channel == kMusicChannel) {
    Mix_HaltMusic();
  } else if (channel >= 0) {
    Mix_HaltChannel(channel);
  }
}

bool MixerAudio::isPlaying(int handle) const {
  if (!open_) {
    syncSilentClock();
    return silent_->isPlaying(handle);
  }
  return channelOf(handle) >= 0;
}

int MixerAudio::channelOf(int handle) const {
  if (handle <= 0) return -1;
  const int channel = handle & ((1 << kChannelBits) - 1);
  const int gen = handle >> kChannelBits;
  if (channel == kMusicChannel) {
    return musicGeneration_ == gen && Mix_PlayingMusic() != 0 ? kMusicChannel : -1;
  }
  if (channel >= kChannels) return -1;
  // A paused channel still counts as playing.
  const bool live =
      generation_[static_cast<std::size_t>(channel)] == gen && Mix_Playing(channel) != 0;
  return live ? channel : -1;
}

void MixerAudio::setVolume(int handle, float volume) {
  if (!open_) return;
  const int channel = channelOf(handle);
  if (channel == kMusicChannel) {
    Mix_VolumeMusic(mixVolume(volume));
  } else if (channel >= 0) {
    Mix_Volume(channel, mixVolume(volume));
  }
}

void MixerAudio::pauseAll() {
  if (open_) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else if (!paused_) {
    syncSilentClock();
  }
  paused_ = true;
}

void MixerAudio::resumeAll() {
  if (open_) {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  } else if (paused_) {
    lastClock_ = clock_();  // the time away does not count
  }
  paused_ = false;
}

}  // namespace tc
