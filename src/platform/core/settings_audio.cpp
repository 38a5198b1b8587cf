/*
 * Passes sound calls to the wrapped player and keeps a table of playing handles with the volume
 * asked for. A switch only changes the volume sent on, so the asked-for one can be restored.
 */
#include "platform/core/settings_audio.h"

#include <iterator>

namespace tc {

SettingsAudio::SettingsAudio(AudioService& inner, std::set<std::string> musicClips)
    : inner_(inner), musicClips_(std::move(musicClips)) {}

// With effects off, an effect asked for at 0.8 is sent on at 0 but remembered at 0.8. Handle 0
// means nothing started and isn't remembered.
int SettingsAudio::play(const std::string& clip, bool loop, float volume) {
  const Voice v{musicClips_.count(clip) != 0, volume};
  const int handle = inner_.play(clip, loop, on(v) ? volume : 0.0f);
  if (handle > 0) voices_[handle] = v;
  return handle;
}

void SettingsAudio::stop(int handle) {
  inner_.stop(handle);
  voices_.erase(handle);
}

bool SettingsAudio::isPlaying(int handle) const {
  return inner_.isPlaying(handle);
}

void SettingsAudio::advance(double seconds) {
  inner_.advance(seconds);
  // Forget the clips that ended, so the table stays as small as what is sounding.
  for (auto it = voices_.begin(); it != voices_.end();) {
    it = inner_.isPlaying(it->first) ? std::next(it) : voices_.erase(it);
  }
}

// The new volume is stored even while the kind is off, to be heard once it is switched on.
void SettingsAudio::setVolume(int handle, float volume) {
  auto it = voices_.find(handle);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  inner_.setVolume(handle, on(it->second) ? volume : 0.0f);
}

float SettingsAudio::heardVolume(int handle) const {
  auto it = voices_.find(handle);
  if (it == voices_.end() || !inner_.isPlaying(handle)) return 0;
  return on(it->second) ? it->second.volume : 0.0f;
}

void SettingsAudio::setMusicOn(bool on) {
  if (musicOn_ == on) return;
  musicOn_ = on;
  reapply(true);
}

void SettingsAudio::setEffectsOn(bool on) {
  if (effectsOn_ == on) return;
  effectsOn_ = on;
  reapply(false);
}

// The switch must be set before this runs, since on() reads it.
void SettingsAudio::reapply(bool music) {
  for (const auto& [handle, v] : voices_) {
    if (v.music == music) inner_.setVolume(handle, on(v) ? v.volume : 0.0f);
  }
}

}  // namespace tc
