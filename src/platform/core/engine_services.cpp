// Engine: sound, particle effects, scroll lists, links, the grown-up check, the parents'
// settings, the pause in the background, the cursor and quitting.
#include <algorithm>

#include "platform/core/engine.h"

namespace tc {

// An object has one voice at a time: playing again cancels a delayed start and stops the earlier
// voice first.
void Engine::playSound(GameObject& obj) {
  if (!obj.sound) {
    warn("object \"" + obj.name + "\" has no sound");
    return;
  }
  auto& s = *obj.sound;
  s.pendingAt = -1;
  if (config_.services.audio) {
    if (s.handle) config_.services.audio->stop(s.handle);
    s.handle = config_.services.audio->play(s.clip, s.loop, s.volume);
  }
  // Recorded even without an audio service, so the list shows what was asked for, not what was
  // heard.
  sounds_.push_back({frame_, obj.name});
}

// Silences the current voice at once and stores the due time: at time 12 with delay 0.5, pendingAt
// is 12.5. A negative delay means now.
void Engine::playSoundAfter(GameObject& obj, float delay) {
  if (!obj.sound) {
    warn("object \"" + obj.name + "\" has no sound");
    return;
  }
  if (config_.services.audio && obj.sound->handle) config_.services.audio->stop(obj.sound->handle);
  obj.sound->handle = 0;
  obj.sound->pendingAt = time() + std::max(0.0f, delay);
}

void Engine::stopSound(GameObject& obj) {
  if (!obj.sound) return;
  if (config_.services.audio && obj.sound->handle) config_.services.audio->stop(obj.sound->handle);
  obj.sound->handle = 0;
  obj.sound->pendingAt = -1;
}

float Engine::heardVolume(const GameObject& obj) const {
  if (!obj.sound || !obj.sound->handle || !audio_) return 0;
  return audio_->heardVolume(obj.sound->handle);
}

bool Engine::isSoundPlaying(const GameObject& obj) const {
  if (!obj.sound) return false;
  // A sound still waiting for its delayed start counts as playing.
  if (obj.sound->pendingAt >= 0) return true;
  return obj.sound->handle && config_.services.audio &&
         config_.services.audio->isPlaying(obj.sound->handle);
}

void Engine::playEffect(GameObject& obj) {
  if (!obj.effect || !obj.effect->presetData) {
    warn("object \"" + obj.name + "\" has no particle effect");
    return;
  }
  obj.effect->emitter.play(*obj.effect->presetData);
}

void Engine::stopEffect(GameObject& obj) {
  if (obj.effect) obj.effect->emitter.stop();
}

// ---------------------------------------------------------------- UI

void Engine::setScrollPosition(GameObject& obj, float x, float y) {
  if (!obj.scroll) return;
  auto& sc = *obj.scroll;
  sc.posX = std::clamp(x, 0.0f, 1.0f);
  // A negative y leaves the vertical position as it was, so a caller can move a list sideways
  // only.
  if (y >= 0) sc.posY = std::clamp(y, 0.0f, 1.0f);
  if (!sc.content) return;
  // The span is how far the content can travel. Content that fits its view has span 0 and stays at
  // its home position whatever the scroll values are.
  float spanX = std::max(0.0f, sc.contentWidth - sc.viewWidth);
  float spanY = std::max(0.0f, sc.contentHeight - sc.viewHeight);
  // As laid out, a list shows its start: the left end, and the top (vertical 1).
  sc.content->localPos.x = sc.homeX - sc.posX * spanX;
  // With a span of 6, posX 0.5 puts the content 3 left of homeX. With a vertical span of 3, posY 1
  // leaves it at homeY and posY 0 lifts it by 3.
  sc.content->localPos.y = sc.homeY + (1 - sc.posY) * spanY;
}

// Opens nothing itself: the overlay gets the address, while the log and the record hold only the
// kind.
void Engine::openUrl(const std::string& url, std::string_view kind) {
  urls_.push_back({frame_, std::string(kind)});
  log("link requested: " + std::string(kind));
  overlay_->requestLink(url);
}

// The scene count is captured by value: asked at count 4 and passed at count 5, the action does
// not run. The text is copied too, because the view may no longer be valid when the answer comes.
void Engine::askGrownUp(std::string_view what, std::function<void()> onPass) {
  log("grown-up check for " + std::string(what));
  // What was asked for belongs to this scene; after a scene change it is dropped.
  overlay_->requestGrownUp(std::string(what), [this, shown = scenesShown_, what = std::string(what),
                                               fn = std::move(onPass)] {
    if (shown == scenesShown_ && fn) invoke(nullptr, what, fn);
  });
}

// Settings are read afresh and pushed on from here, so a changed preference reaches sound and ads
// only after this call.
void Engine::applySettings() {
  settings_ = PlayerSettings::read(config_.services.prefs);
  if (audio_) {
    audio_->setMusicOn(settings_.music);
    audio_->setEffectsOn(settings_.effects);
  }
  overlay_->setAdFrequency(settings_.ads ? AdFrequency::Normal : AdFrequency::Off);
}

void Engine::pause() {
  // The flag makes repeated calls harmless: the audio service sees one pauseAll for each
  // resumeAll.
  if (paused_) return;
  paused_ = true;
  if (config_.services.audio) config_.services.audio->pauseAll();
  log("paused in the background");
}

void Engine::resume() {
  if (!paused_) return;
  paused_ = false;
  if (config_.services.audio) config_.services.audio->resumeAll();
  log("resumed");
}

void Engine::setCursorVisible(bool on) {
  if (config_.services.window) config_.services.window->setCursorVisible(on);
}

// Without a window only the flag and the code are set. A later call replaces the exit code.
void Engine::quit(int code) {
  quit_ = true;
  exitCode_ = code;
  log("quit " + std::to_string(code));
  if (config_.services.window) config_.services.window->quit(code);
}

}  // namespace tc
