#pragma once
// Sound through SDL2_mixer. Without a usable device it keeps answering like a
// player would (clips last their length from sounds.json, in real time), so the
// game behaves the same on a machine with no sound card.
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/headless_audio.h"
#include "platform/core/services.h"
#include "platform/sdl/mixer_library.h"

namespace tc {

class MixerAudio : public AudioService {
 public:
  using Log = std::function<void(std::string)>;
  using Clock = std::function<double()>;  // seconds, for the silent player

  static constexpr int kChannels = 32;

  // When the sound device opens: at once, or at open() (or the first sound), so that the
  // thread that calls it pays for loading the mixer.
  enum class Opening { Now, Later };

  // `contentRoot` holds sounds/. Initialises SDL audio itself if nobody has.
  // `log` defaults to SDL_Log; `clock` to SDL's performance counter.
  explicit MixerAudio(std::string contentRoot, Log log = {}, Clock clock = {},
                      Opening opening = Opening::Now);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int handle) override;
  [[nodiscard]] bool isPlaying(int handle) const override;
  // Real time drives this player; simulated steps change nothing.
  void advance(double seconds) override { (void)seconds; }
  void setVolume(int handle, float volume) override;
  void pauseAll() override;
  void resumeAll() override;

  // Opens the sound device, or falls back to the silent player; once.
  void open();
  [[nodiscard]] bool hasDevice() const { return open_; }

 private:
  [[nodiscard]] std::string pathOf(const std::string& clip) const;
  Mix_Chunk* chunk(const std::string& clip);
  // Lets go of the clips used longest ago while the decoded ones pass the budget, never
  // one that is playing nor `keep`: they are read again when next played.
  void keepChunksWithin(std::size_t bytes, const Mix_Chunk* keep);
  // The clip as a stream if its file is large enough to be music; else nullptr.
  Mix_Music* music(const std::string& clip);
  int playMusic(Mix_Music* m, const std::string& clip, float volume);
  void syncSilentClock() const;
  [[nodiscard]] int channelOf(int handle) const;  // -1 unless the handle still plays

  std::string root_;
  Log log_;
  Clock clock_;
  std::string why_;  // why SDL audio could not start, if it could not
  const MixerLibrary* mix_ = nullptr;
  bool opened_ = false;  // open() has run
  bool open_ = false;    // and found a device
  bool ownsSubsystem_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a clip that failed
  std::map<const Mix_Chunk*, std::uint64_t> lastUse_;
  std::uint64_t uses_ = 0;
  std::array<const Mix_Chunk*, kChannels> channelChunk_{};  // what each channel last played
  std::map<std::string, Mix_Music*> music_;  // nullptr: decoded whole as a chunk instead
  // One stream plays at a time; its handles name this channel after the mixing channels.
  static constexpr int kMusicChannel = kChannels;
  int musicGeneration_ = 0;
  std::set<std::string> reported_;
  // A handle names a channel and how many times that channel had been started,
  // so a handle whose channel now plays something else reads as finished.
  std::array<int, kChannels> generation_{};
  bool reportedBusy_ = false;

  std::unique_ptr<HeadlessAudio> silent_;
  mutable double lastClock_ = 0;
  bool paused_ = false;  // the silent player's clock stands still too
};

}  // namespace tc
