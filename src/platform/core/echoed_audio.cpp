/*
 * Passes play, stop and advance to both players. Callers hold only the answering player's handles,
 * and echoes_ finds the heard one for each.
 */
#include "platform/core/echoed_audio.h"

#include <iterator>

namespace tc {

EchoedAudio::~EchoedAudio() {
  for (const auto& [handle, echo] : echoes_) heard_.stop(echo);
}

int EchoedAudio::play(const std::string& clip, bool loop, float volume) {
  const int handle = answers_.play(clip, loop, volume);
  const int echo = heard_.play(clip, loop, volume);
  // Paired only when both handles are positive; the caller gets the answering handle either way.
  if (handle > 0 && echo > 0) echoes_[handle] = echo;
  return handle;
}

void EchoedAudio::stop(int handle) {
  answers_.stop(handle);
  if (auto it = echoes_.find(handle); it != echoes_.end()) {
    heard_.stop(it->second);
    echoes_.erase(it);
  }
}

void EchoedAudio::advance(double seconds) {
  answers_.advance(seconds);
  heard_.advance(seconds);
  // Forget the echoes of clips that have ended, so the table stays small.
  for (auto it = echoes_.begin(); it != echoes_.end();)
    it = answers_.isPlaying(it->first) ? std::next(it) : echoes_.erase(it);
}

}  // namespace tc
