/*
 * Plays clips through the mixer, or through a silent player that keeps time when no device opens.
 * The first play, stop, pause or resume opens the device if nothing has yet, and the outcome is
 * final. Looping clips in large files are streamed as music; everything else is decoded into a
 * cache of limited size and put on the first free channel. A handle packs a channel with that
 * channel's start count, and later calls check it through channelOf() so that an old handle can't
 * touch a newer sound.
 */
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
// Six bits hold 0 to 63, room for mixing channels 0 to 31 and for number 32, which stands for the
// music.
constexpr int kChannelBits = 6;       // 32 channels fit in the low bits of a handle
// A looping clip in a file this large is music: streamed as it plays, not decoded whole
// into memory (the tune is tens of seconds, megabytes once decoded) before the first frame.
constexpr std::uintmax_t kStreamFrom = std::uintmax_t{64} * 1024;
// The count sits above the 6 channel bits, so 24 + 6 = 30 bits keep a handle positive in a 32-bit
// int.
constexpr int kMaxGeneration = (1 << 24) - 1;
// Decoded clips kept at most (a few seconds of sound); the rest are read again when played.
constexpr std::size_t kChunkBudget = std::size_t{1536} * 1024;

double performanceSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

int mixVolume(float volume) {
  // A volume that is not finite plays at full; otherwise 0.5 of the mixer's 128 gives 64.
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudio::MixerAudio(std::string contentRoot, Log log, Clock clock, Opening opening)
    : root_(std::move(contentRoot)), log_(std::move(log)), clock_(std::move(clock)) {
  if (!log_) log_ = [](const std::string& m) { SDL_Log("%s", m.c_str()); };
  if (!clock_) clock_ = performanceSeconds;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      ownsSubsystem_ = true;
    } else {
      why_ = SDL_GetError();
    }
  }
  if (opening == Opening::Now) open();
}

void MixerAudio::open() {
  if (opened_) return;
  // Set before trying, so a failed attempt is not repeated on each sound.
  opened_ = true;
  std::string why = why_;
  if (why.empty()) mix_ = mixerLibrary(&why);
  if (mix_) {
    mix_->init(MIX_INIT_OGG);
    if (mix_->openAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) {
      open_ = true;
      mix_->allocateChannels(kChannels);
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
    // Playback halts before the clips are freed, and they are freed before the device closes.
    mix_->haltChannel(-1);
    mix_->haltMusic();
    for (auto& [name, c] : chunks_) {
      if (c) mix_->freeChunk(c);
    }
    for (auto& [name, m] : music_) {
      if (m) mix_->freeMusic(m);
    }
    mix_->closeAudio();
    mix_->quit();
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Moves the silent player on by the real time since the last sync, so it must run before that
// player is used. Time spent paused is dropped by moving lastClock_ alone.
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
  // A missing file is caught by ec: file_size then returns the largest value, which alone would
  // pass the size test.
  if (std::filesystem::file_size(path, ec) >= kStreamFrom && !ec) {
    // By its bytes, as chunks are, not by the file's name; the stream keeps the file open.
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) m = mix_->loadMusic(rw, 1);
    if (!m) log_("audio: cannot stream \"" + clip + "\": " + Mix_GetError() + "; decoding it");
  }
  // A null is stored too, so a small or failing file is looked at once and from then on goes to
  // chunk().
  music_[clip] = m;
  return m;
}

int MixerAudio::playMusic(Mix_Music* m, const std::string& clip, float volume) {
  mix_->volumeMusic(mixVolume(volume));
  if (mix_->playMusic(m, -1) < 0) {
    log_("audio: cannot play \"" + clip + "\": " + Mix_GetError());
    return 0;
  }
  // Music started during a pause is held until resumeAll().
  if (paused_) mix_->pauseMusic();
  musicGeneration_ = musicGeneration_ >= kMaxGeneration ? 1 : musicGeneration_ + 1;
  return (musicGeneration_ << kChannelBits) | kMusicChannel;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) {
    if (it->second) lastUse_[it->second] = ++uses_;
    return it->second;
  }
  const std::string path = pathOf(clip);
  Mix_Chunk* c = mix_->loadChunk(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!c && reported_.insert(clip).second) {
    log_("audio: cannot load clip \"" + clip + "\" from " + path + ": " + Mix_GetError());
  }
  chunks_[clip] = c;
  if (c) {
    lastUse_[c] = ++uses_;
    // The new clip isn't playing yet, so it is named here to keep it from being freed before
    // play() uses it.
    keepChunksWithin(kChunkBudget, c);
  }
  return c;
}

void MixerAudio::keepChunksWithin(std::size_t bytes, const Mix_Chunk* keep) {
  std::size_t total = 0;
  for (const auto& [name, c] : chunks_) {
    if (c) total += c->alen;
  }
  while (total > bytes) {
    auto oldest = chunks_.end();
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
      const Mix_Chunk* c = it->second;
      if (!c || c == keep) continue;
      bool playing = false;
      // channelChunk_ still names a clip after its sound has ended, so the channel must also be
      // playing.
      for (int ch = 0; ch < kChannels && !playing; ++ch)
        playing = channelChunk_[static_cast<std::size_t>(ch)] == c && mix_->playing(ch) != 0;
      if (!playing && (oldest == chunks_.end() || lastUse_[c] < lastUse_[oldest->second]))
        oldest = it;
    }
    if (oldest == chunks_.end()) return;  // all of them in use
    total -= oldest->second->alen;
    // The stamp is dropped with the clip; a later one may be allocated at the same address.
    lastUse_.erase(oldest->second);
    mix_->freeChunk(oldest->second);
    chunks_.erase(oldest);
  }
}

int MixerAudio::play(const std::string& clip, bool loop, float volume) {
  open();
  if (!open_) {
    syncSilentClock();
    return silent_->play(clip, loop, volume);
  }
  if (loop) {
    // Falls through to a decoded, looping chunk when the file is small or cannot be streamed.
    if (Mix_Music* m = music(clip)) return playMusic(m, clip, volume);
  }
  Mix_Chunk* c = chunk(clip);
  if (!c) return 0;
  // Pick the channel ourselves so its volume is set before the first sample mixes.
  int channel = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (mix_->playing(ch) == 0) {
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
  mix_->volume(channel, mixVolume(volume));
  if (mix_->playChannel(channel, c, loop ? -1 : 0, -1) < 0) {
    log_("audio: cannot play \"" + clip + "\": " + Mix_GetError());
    return 0;
  }
  channelChunk_[static_cast<std::size_t>(channel)] = c;
  int& gen = generation_[static_cast<std::size_t>(channel)];
  // Wraps to 1, not 0: generation 0 on channel 0 would give handle 0, which means nothing was
  // played.
  gen = gen >= kMaxGeneration ? 1 : gen + 1;
  // Generation 3 on channel 5 gives 3 * 64 + 5 = 197, which channelOf() splits again.
  return (gen << kChannelBits) | channel;
}

void MixerAudio::stop(int handle) {
  open();
  if (!open_) {
    syncSilentClock();
    silent_->stop(handle);
    return;
  }
  const int channel = channelOf(handle);
  if (channel == kMusicChannel) {
    mix_->haltMusic();
  } else if (channel >= 0) {
    mix_->haltChannel(channel);
  }
}

bool MixerAudio::isPlaying(int handle) const {
  if (!opened_) return false;  // nothing has been played yet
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
    // Music has a single count, so starting a new stream makes the previous handle stale.
    return musicGeneration_ == gen && mix_->playingMusic() != 0 ? kMusicChannel : -1;
  }
  if (channel >= kChannels) return -1;
  // A paused channel still counts as playing.
  const bool live =
      generation_[static_cast<std::size_t>(channel)] == gen && mix_->playing(channel) != 0;
  return live ? channel : -1;
}

void MixerAudio::setVolume(int handle, float volume) {
  if (!open_) return;
  const int channel = channelOf(handle);
  if (channel == kMusicChannel) {
    mix_->volumeMusic(mixVolume(volume));
  } else if (channel >= 0) {
    mix_->volume(channel, mixVolume(volume));
  }
}

void MixerAudio::pauseAll() {
  open();
  if (open_) {
    mix_->pause(-1);
    mix_->pauseMusic();
  } else if (!paused_) {
    // Plays out the time up to now before the clock stops, so paused_ must be set after it.
    syncSilentClock();
  }
  paused_ = true;
}

void MixerAudio::resumeAll() {
  open();
  if (open_) {
    mix_->resume(-1);
    mix_->resumeMusic();
  } else if (paused_) {
    lastClock_ = clock_();  // the time away does not count
  }
  paused_ = false;
}

}  // namespace tc
