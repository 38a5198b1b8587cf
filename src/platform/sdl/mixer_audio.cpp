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
constexpr int kMaxGeneration = (1 << 24) - 1;

double performanceSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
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
    for (auto& [name, c] : chunks_) {
      if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::syncSilentClock() const {
  const double t = clock_();
  silent_->advance(t - lastClock_);
  lastClock_ = t;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  const std::string path = (std::filesystem::path(root_) / "sounds" / (clip + ".ogg")).string();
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
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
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
  if (isPlaying(handle)) Mix_HaltChannel(handle & ((1 << kChannelBits) - 1));
}

bool MixerAudio::isPlaying(int handle) const {
  if (!open_) {
    syncSilentClock();
    return silent_->isPlaying(handle);
  }
  if (handle <= 0) return false;
  const int channel = handle & ((1 << kChannelBits) - 1);
  const int gen = handle >> kChannelBits;
  if (channel >= kChannels) return false;
  return generation_[static_cast<std::size_t>(channel)] == gen && Mix_Playing(channel) != 0;
}

}  // namespace tc
