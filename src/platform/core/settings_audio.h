#pragma once
// Sits in front of the real sound player and applies the parents' choices: music and
// sound effects each on or off. A silenced sound still plays at no volume, so a looping
// tune picks up where it stands when it is switched back on, and a script that waits
// for a clip to end waits just as long.
#include <map>
#include <set>
#include <string>

#include "platform/core/services.h"

namespace tc {

class SettingsAudio : public AudioService {
 public:
  explicit SettingsAudio(AudioService& inner, std::set<std::string> musicClips = {"music"});

  void setMusicOn(bool on);
  void setEffectsOn(bool on);
  [[nodiscard]] bool musicOn() const { return musicOn_; }
  [[nodiscard]] bool effectsOn() const { return effectsOn_; }
  // The volume a clip is heard at now: 0 while its kind is switched off or it has ended.
  [[nodiscard]] float heardVolume(int handle) const;

  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int handle) override;
  [[nodiscard]] bool isPlaying(int handle) const override;
  void advance(double seconds) override;
  void setVolume(int handle, float volume) override;
  void pauseAll() override { inner_.pauseAll(); }
  void resumeAll() override { inner_.resumeAll(); }

 private:
  struct Voice {
    bool music;
    float volume;  // as the scene asked for it
  };
  [[nodiscard]] bool on(const Voice& v) const { return v.music ? musicOn_ : effectsOn_; }
  void reapply(bool music);

  AudioService& inner_;
  std::set<std::string> musicClips_;
  bool musicOn_ = true;
  bool effectsOn_ = true;
  std::map<int, Voice> voices_;
};

}  // namespace tc
