#pragma once
// Sound without a device: clips "play" for their known length in simulated time.
// The headless game and the tests use it; the length table is content/sounds/sounds.json.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/services.h"

namespace tc {

class HeadlessAudio : public AudioService {
 public:
  using Warn = std::function<void(std::string)>;

  // `warn` defaults to standard error.
  explicit HeadlessAudio(std::map<std::string, double> lengths, Warn warn = {});
  // Reads {"NAME": seconds, ...}; a missing or broken file warns once and leaves no clips.
  static HeadlessAudio fromFile(const std::string& soundsJson, Warn warn = {});

  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int handle) override;
  [[nodiscard]] bool isPlaying(int handle) const override;
  void advance(double seconds) override;
  void setVolume(int handle, float volume) override;
  // Time stands still for the clips while paused.
  void pauseAll() override { paused_ = true; }
  void resumeAll() override { paused_ = false; }
  [[nodiscard]] float volume(int handle) const;

  [[nodiscard]] double now() const { return now_; }
  [[nodiscard]] bool knows(const std::string& clip) const { return lengths_.count(clip) != 0; }
  [[nodiscard]] double length(const std::string& clip) const;
  // Every clip started so far, in order: what a playtest asks about.
  [[nodiscard]] const std::vector<std::string>& played() const { return played_; }
  [[nodiscard]] bool isClipPlaying(const std::string& clip) const;

 private:
  struct Voice {
    std::string clip;
    double end;  // simulated time the clip stops
    bool loop;
    float volume;
  };
  std::map<std::string, double> lengths_;
  Warn warn_;
  std::map<int, Voice> voices_;
  std::set<std::string> unknownReported_;
  std::vector<std::string> played_;
  double now_ = 0;
  int nextHandle_ = 1;
  bool paused_ = false;
};

}  // namespace tc
