#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/core/frame_trace.h"

namespace tc {

Engine::Engine(EngineConfig config) : config_(std::move(config)), content_(config_.contentRoot) {
  if (config_.services.audio) {
    audio_ = std::make_unique<SettingsAudio>(*config_.services.audio);
    config_.services.audio = audio_.get();
  }
  Overlay::Options o;
  o.adsOff = config_.adsOff;
  o.policy = config_.adPolicy;
  o.parentalGate = config_.parentalGate;
  o.links = config_.services.links;
  o.audio = config_.services.audio;
  o.log = [this](const std::string& line) { log(line); };
  overlay_ = std::make_unique<Overlay>(std::move(o));
  for (const auto& p : content_.problems()) warn(p);
  applySettings();
}

Engine::~Engine() {
  // Routines and tweens may point into scripts; end them before the objects go.
  routines_.clear();
  tweens_.clear();
}

void Engine::log(std::string_view line) {
  logLines_.push_back({frame_, std::string(line)});
  if (config_.echoLog) std::cerr << "[" << frame_ << "] " << line << "\n";
}

void Engine::warn(std::string_view line) {
  log("error: " + std::string(line));
}

void Engine::missing(std::string_view name) const {
  std::string scene = scene_ ? scene_->name : "(none)";
  std::string script = ctxScript_ ? ctxScript_->className() : "(engine)";
  std::string op = ctxOp_.empty() ? "(unknown)" : ctxOp_;
  const std::string what = "missing object \"" + std::string(name) + "\" in scene \"" + scene +
                           "\", script " + script + ", operation " + op;
  // A scene on its way out has let go of what it carried (Home takes the dish at once):
  // what it still finishes may miss it, and that is no fault. The operation still stops.
  auto* self = const_cast<Engine*>(this);
  if (leaving()) {
    self->log("leaving: " + what);
  } else {
    self->warn(what);
  }
  throw MissingObject{std::string(name)};
}

void Engine::invoke(Script* s, std::string_view op, const std::function<void()>& fn) {
  Script* prevScript = ctxScript_;
  std::string prevOp = std::move(ctxOp_);
  ctxScript_ = s;
  ctxOp_ = std::string(op);
  try {
    fn();
  } catch (const MissingObject&) {
    // Already logged; the operation stops here and the game goes on.
  } catch (const std::exception& e) {
    // A fault in one script stops that operation, not the game.
    warn("script " + (s ? s->className() : std::string("(engine)")) + ", operation " + ctxOp_ +
         " failed: " + e.what());
  }
  ctxScript_ = prevScript;
  ctxOp_ = std::move(prevOp);
}

// The frame: input, starts, updates, routines, tweens, components, removals, then a load.

void Engine::runStarts() {
  if (!scene_) return;
  std::vector<Script*> todo;
  for (auto& o : scene_->objects) {
    if (!o->activeInHierarchy()) continue;
    for (auto& s : o->scripts) {
      if (!s->started_ && s->enabled_ && s->attached_) todo.push_back(s.get());
    }
  }
  for (Script* s : todo) {
    s->started_ = true;
    invoke(s, "start", [s] { s->start(); });
  }
}

void Engine::updateScripts() {
  if (!scene_) return;
  std::vector<Script*> todo;
  for (auto& o : scene_->objects) {
    if (!o->activeInHierarchy()) continue;
    for (auto& s : o->scripts) {
      if (s->started_ && s->enabled_ && s->attached_) todo.push_back(s.get());
    }
  }
  for (Script* s : todo) invoke(s, "update", [s] { s->update(); });
}

void Engine::updateComponents(float dt) {
  if (!scene_) return;
  double now = time();
  for (size_t i = 0; i < scene_->objects.size(); ++i) {
    GameObject& o = *scene_->objects[i];
    if (o.destroyed) continue;
    bool active = o.activeInHierarchy();
    if (o.frames && active && o.frames->enabled &&
        o.frames->state == FrameAnimComp::State::Playing && !o.frames->frames.empty()) {
      auto& f = *o.frames;
      f.time += dt;
      auto n = static_cast<long long>(f.frames.size());
      // Counted in floating point until it is known to fit: a long loop at a high rate
      // passes any integer.
      double at = std::max(0.0, std::floor(static_cast<double>(f.time) * f.fps + 1e-6));
      long long idx = 0;
      if (at < static_cast<double>(n)) {
        idx = static_cast<long long>(at);
      } else if (f.loop) {
        idx = static_cast<long long>(std::fmod(at, static_cast<double>(n)));
      } else {
        idx = n - 1;
        f.state = FrameAnimComp::State::Finished;
      }
      const std::string& want = f.frames[static_cast<size_t>(idx)];
      if (o.sprite && o.sprite->frame != want) setSprite(o, want);
    }
    if (o.effect && o.effect->presetData && o.effect->emitter.alive()) {
      Vec3 p = o.worldPos();
      o.effect->emitter.update(*o.effect->presetData, dt, p.x, p.y);
    }
    if (o.sound && o.sound->pendingAt >= 0 && now + 1e-9 >= o.sound->pendingAt) playSound(o);
  }
  if (config_.services.audio) config_.services.audio->advance(dt);
  overlay_->update(dt);
}

void Engine::endOfFrame() {
  if (!scene_) return;
  double now = time();
  for (size_t i = 0; i < scene_->objects.size(); ++i) {
    GameObject& o = *scene_->objects[i];
    // Removed scripts leave at the end of the frame but stay in memory, so what they
    // started can still call back.
    for (auto it = o.scripts.begin(); it != o.scripts.end();) {
      if ((*it)->removalPending_) {
        (*it)->attached_ = false;
        (*it)->removalPending_ = false;
        scene_->removedScripts.push_back(std::move(*it));
        it = o.scripts.erase(it);
      } else {
        ++it;
      }
    }
    if (!o.destroyed && o.destroyAt >= 0 && now + 1e-9 >= o.destroyAt) {
      std::vector<GameObject*> stack{&o};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyed = true;
        stopSound(*g);
        tweens_.killTarget(g);
        for (auto& s : g->scripts)
          std::erase_if(routines_, [&](const RoutineEntry& e) { return e.owner == s.get(); });
        if (pressed_ == g) pressed_ = nullptr;
        if (pressedButton_ == g) pressedButton_ = nullptr;
        if (lastControl_ == g) lastControl_ = nullptr;
        for (auto* c : g->children) stack.push_back(c);
      }
      if (o.parent) std::erase(o.parent->children, &o);
      o.parent = nullptr;
    }
  }
}

void Engine::step() {
  if (paused_) return;
  const TraceSpan span("step");
  if (loadWaiting_) {
    const auto next = pendingScene();
    if (next && !config_.picturesReady(*next)) return;
    loadWaiting_ = false;
    applyPendingLoad();
  }
  // A choice made in the parents' corner holds from the next frame on, in every scene.
  applySettings();
  const auto dt = static_cast<float>(kStep);
  routePointer();
  runStarts();
  updateScripts();
  updateRoutines();
  tweens_.update(dt);
  updateComponents(dt);
  if (scene_)
    nudge_.update(*this, scene_->nudge, dt, pointerHeld_ || overlay_->modal() || leaving());
  endOfFrame();
  ++frame_;
  const auto next = pendingScene();
  if (next && config_.picturesReady && !config_.picturesReady(*next)) {
    loadWaiting_ = true;
  } else {
    applyPendingLoad();
  }
}

}  // namespace tc
