/*
 * Plays clips as bookkeeping only: each voice is an end time on a simulated clock. play() adds a
 * voice under a new handle, advance() moves the clock and drops the voices that have run out, and
 * the queries compare end times with the clock. Nothing ends unless advance() is called, and while
 * paused it does nothing.
 */
#include "platform/core/headless_audio.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace tc {
namespace {
// Steps of 1/60 s do not add up exactly; a clip of 1 s ends on the 60th step.
constexpr double kSlack = 1e-9;
}  // namespace

HeadlessAudio::HeadlessAudio(std::map<std::string, double> lengths, Warn warn)
    : lengths_(std::move(lengths)), warn_(std::move(warn)) {
  if (!warn_) warn_ = [](const std::string& m) { std::cerr << m << '\n'; };
}

HeadlessAudio HeadlessAudio::fromFile(const std::string& soundsJson, Warn warn) {
  // Needed here as well as in the constructor, because the warnings below come before an object
  // exists.
  if (!warn) warn = [](const std::string& m) { std::cerr << m << '\n'; };
  std::map<std::string, double> lengths;
  std::ifstream in(soundsJson);
  if (!in) {
    warn("sounds: cannot read " + soundsJson + "; every clip plays for 0 s");
    return HeadlessAudio({}, std::move(warn));
  }
  // With exceptions off, broken text gives a discarded value, which is not an object, so the next
  // check covers both cases.
  auto doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    warn("sounds: " + soundsJson +
         " is not a JSON object of clip lengths; every clip plays for 0 s");
    return HeadlessAudio({}, std::move(warn));
  }
  std::string bad;
  for (const auto& [name, value] : doc.items()) {
    // One bad entry does not spoil the table: it is left out and named in a single warning at the
    // end.
    if (value.is_number() && value.get<double>() >= 0 && std::isfinite(value.get<double>())) {
      lengths[name] = value.get<double>();
    } else {
      bad += (bad.empty() ? "" : ", ") + name;
    }
  }
  if (!bad.empty()) warn("sounds: " + soundsJson + ": no usable length for " + bad);
  return HeadlessAudio(std::move(lengths), std::move(warn));
}

double HeadlessAudio::length(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? 0.0 : it->second;
}

int HeadlessAudio::play(const std::string& clip, bool loop, float volume) {
  played_.push_back(clip);
  // The insert succeeds only the first time, so each unknown name is reported once however often
  // it is played.
  if (!knows(clip) && unknownReported_.insert(clip).second) {
    warn_("sounds: unknown clip \"" + clip + "\" plays for 0 s");
  }
  const int handle = nextHandle_++;
  // An unknown clip is silent even when looping: there is nothing to repeat.
  const bool loops = loop && length(clip) > 0;
  voices_[handle] = Voice{clip, now_ + length(clip), loops, volume};
  return handle;
}

void HeadlessAudio::stop(int handle) {
  voices_.erase(handle);
}

bool HeadlessAudio::isPlaying(int handle) const {
  auto it = voices_.find(handle);
  // Sixty steps of 1/60 s may add up to just under 1; the slack still counts a clip of 1 s as
  // over. advance() uses the same slack, so both agree.
  return it != voices_.end() && (it->second.loop || now_ + kSlack < it->second.end);
}

bool HeadlessAudio::isClipPlaying(const std::string& clip) const {
  for (const auto& [handle, voice] : voices_) {
    if (voice.clip == clip && isPlaying(handle)) return true;
  }
  return false;
}

void HeadlessAudio::setVolume(int handle, float volume) {
  if (auto it = voices_.find(handle); it != voices_.end()) it->second.volume = volume;
}

float HeadlessAudio::volume(int handle) const {
  auto it = voices_.find(handle);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

void HeadlessAudio::advance(double seconds) {
  // Written as a negation so that a NaN step is refused too; it would ruin the clock for good.
  if (paused_ || !(seconds > 0)) return;
  now_ += seconds;
  std::erase_if(voices_, [&](const auto& entry) {
    // A looping voice stays until stop() removes it.
    return !entry.second.loop && now_ + kSlack >= entry.second.end;
  });
}

}  // namespace tc
