#pragma once
// Sound that answers from one player and is heard through another: a playtest in a
// window keeps the exact simulated clip lengths of the headless run while the
// speakers play along.
#include <map>

#include "platform/core/services.h"

namespace tc {

class EchoedAudio : public AudioService {
 public:
  // Both must outlive this. `heard` is told what to play and stop, never asked.
  EchoedAudio(AudioService& answers, AudioService& heard) : answers_(answers), heard_(heard) {}
  // What still sounds stops with it (a fresh start in a playtest, or its end).
  ~EchoedAudio() override;
  EchoedAudio(const EchoedAudio&) = delete;
  EchoedAudio& operator=(const EchoedAudio&) = delete;

  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int handle) override;
  [[nodiscard]] bool isPlaying(int handle) const override { return answers_.isPlaying(handle); }
  void advance(double seconds) override;

 private:
  AudioService& answers_;
  AudioService& heard_;
  std::map<int, int> echoes_;  // answering handle -> heard handle
};

}  // namespace tc
