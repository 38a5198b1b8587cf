#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/core/scene_loader.h"

namespace tc {

namespace {
constexpr float kScrollSlop = 0.25f;  // world units a press may wander before it scrolls
constexpr float kPressSquash = 0.92f;

// After a load, a survivor's object fields must not point into the scene that is gone:
// they keep a fellow survivor, else take the new scene's object of that name, else none.
class RebindRefs : public FieldBinder {
 public:
  RebindRefs(const Scene& scene, const std::vector<const GameObject*>& kept)
      : scene_(scene), kept_(kept) {}
  void field(const char*, float&) override {}
  void field(const char*, int&) override {}
  void field(const char*, bool&) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, ObjRef& v) override {
    if (!v.obj || std::find(kept_.begin(), kept_.end(), v.obj) != kept_.end()) return;
    v.obj = nullptr;
    for (const auto& o : scene_.objects) {
      if (o->name == v.name) {
        v.obj = o.get();
        return;
      }
    }
  }

 private:
  const Scene& scene_;
  const std::vector<const GameObject*>& kept_;
};
// Frames until a waiting routine runs again: at least the next one. A wait that is not a
// number or is absurdly long (a broken value) waits for ever rather than misbehaving.
long long framesToWait(const Routine::promise_type& p) {
  if (p.waitFrame) return 1;
  constexpr double kForever = 1e12;
  const double frames = std::ceil(p.waitSeconds * 60 - 1e-6);
  if (!(frames < kForever)) return static_cast<long long>(kForever);
  return std::max(1LL, static_cast<long long>(frames));
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), content_(config_.contentRoot) {
  Overlay::Options o;
  o.adsOff = config_.adsOff;
  o.policy = config_.adPolicy;
  o.parentalGate = config_.parentalGate;
  o.links = config_.services.links;
  o.audio = config_.services.audio;
  o.log = [this](const std::string& line) { log(line); };
  overlay_ = std::make_unique<Overlay>(std::move(o));
  for (const auto& p : content_.problems()) warn(p);
}

Engine::~Engine() {
  // Routines and tweens may point into scripts; end them before the objects go.
  routines_.clear();
  tweens_.clear();
}

// ---------------------------------------------------------------- logging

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
  const_cast<Engine*>(this)->warn("missing object \"" + std::string(name) + "\" in scene \"" +
                                  scene + "\", script " + script + ", operation " + op);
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

// ---------------------------------------------------------------- objects

GameObject* Engine::find(std::string_view name) const {
  if (!scene_) return nullptr;
  for (const auto& o : scene_->objects) {
    if (o->name == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Engine::findAny(std::string_view name) const {
  if (!scene_) return nullptr;
  for (const auto& o : scene_->objects) {
    if (o->name == name && !o->destroyed) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findAll(std::string_view name) const {
  std::vector<GameObject*> out;
  if (!scene_) return out;
  for (const auto& o : scene_->objects) {
    if (o->name == name && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

void Engine::callCreated(GameObject& obj) {
  if (!obj.activeInHierarchy()) return;
  for (size_t i = 0; i < obj.scripts.size(); ++i) {
    Script* s = obj.scripts[i].get();
    if (s->createdCalled_) continue;
    s->createdCalled_ = true;
    invoke(s, "created", [s] { s->created(); });
  }
}

void Engine::setActive(GameObject& obj, bool on) {
  obj.activeSelf = on;
  if (on) {
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      callCreated(*o);
      for (auto* c : o->children) stack.push_back(c);
    }
  }
}

void Engine::setParent(GameObject& obj, GameObject* parent) {
  if (obj.parent == parent) return;
  for (GameObject* p = parent; p; p = p->parent) {
    if (p == &obj) return;  // never make an object its own ancestor
  }
  Vec3 wp = obj.worldPos();
  float wr = obj.worldRotZ();
  Vec3 ws = obj.worldScale();
  if (obj.parent) std::erase(obj.parent->children, &obj);
  obj.parent = parent;
  if (parent) parent->children.push_back(&obj);
  Vec3 ps = parent ? parent->worldScale() : Vec3{1, 1, 1};
  obj.localRot.z = wr - (parent ? parent->worldRotZ() : 0);
  obj.localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                    ps.z != 0 ? ws.z / ps.z : ws.z};
  obj.setWorldPos(wp);
}

GameObject& Engine::spawnCopy(const GameObject& src, Vec3 at) {
  std::function<GameObject*(const GameObject&, GameObject*)> clone =
      [&](const GameObject& s, GameObject* parent) -> GameObject* {
    auto o = std::make_unique<GameObject>();
    GameObject* raw = o.get();
    raw->name = s.name;
    raw->activeSelf = s.activeSelf;
    raw->localPos = s.localPos;
    raw->localRot = s.localRot;
    raw->localScale = s.localScale;
    raw->sprite = s.sprite;
    raw->collider = s.collider;
    raw->button = s.button;
    if (s.sound) {
      raw->sound = s.sound;
      raw->sound->handle = 0;
      raw->sound->pendingAt = -1;
    }
    if (s.effect) {
      raw->effect = EffectComp{s.effect->preset, s.effect->playOnStart, s.effect->presetData, {}};
    }
    raw->frames = s.frames;
    if (s.animator) {
      raw->animator = s.animator;
      raw->animator->begun = false;
    }
    raw->path = s.path;
    raw->scroll = s.scroll;
    raw->serial = scene_->nextSerial++;
    raw->parent = parent;
    if (parent) parent->children.push_back(raw);
    scene_->objects.push_back(std::move(o));
    for (const auto& sc : s.scripts) {
      if (!sc->attached_ || sc->removalPending_) continue;
      auto copy = SceneLoader::copyScript(*this, *sc, *raw);
      if (copy) raw->scripts.push_back(std::move(copy));
    }
    for (const GameObject* c : s.children) clone(*c, raw);
    return raw;
  };
  GameObject* root = clone(src, nullptr);
  root->localPos = at;
  root->localRot = {};
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    callCreated(*o);
    if (o->sound && o->sound->playOnStart) playSound(*o);
    if (o->effect && o->effect->playOnStart) playEffect(*o);
    if (o->animator && o->animator->enabled) setAnimatorEnabled(*o, true);
    for (auto* c : o->children) stack.push_back(c);
  }
  return *root;
}

void Engine::destroy(GameObject& obj, float delay) {
  double at = time() + std::max(0.0f, delay);
  if (obj.destroyAt < 0 || at < obj.destroyAt) obj.destroyAt = at;
}

Script* Engine::addScript(GameObject& obj, std::string_view className) {
  const ScriptClass* c = scriptRegistry().get(className);
  if (!c) {
    warn("no script class " + std::string(className));
    return nullptr;
  }
  auto s = c->make();
  s->engine_ = this;
  s->object_ = &obj;
  s->class_ = c;
  Script* raw = s.get();
  obj.scripts.push_back(std::move(s));
  callCreated(obj);
  return raw;
}

void Engine::removeScript(Script& s) {
  s.removalPending_ = true;
}

void Engine::setScriptEnabled(Script& s, bool on) {
  s.enabled_ = on;
}

std::vector<Script*> Engine::liveScripts(GameObject& obj) const {
  std::vector<Script*> out;
  for (const auto& s : obj.scripts) {
    if (s->attached_ && s->enabled_) out.push_back(s.get());
  }
  return out;
}

// ---------------------------------------------------------------- tweens and groups

Tween& Engine::startTween(GameObject* target, TweenProp prop, const TweenSpec& spec,
                          const Script* owner, std::function<void()> done) {
  auto t = std::make_unique<Tween>();
  t->target = target;
  t->prop = prop;
  t->to = spec.to;
  if (spec.from) {
    t->from = *spec.from;
    t->hasFrom = true;
  }
  t->relative = spec.relative;
  t->cto = spec.color;
  if (spec.fromColor) {
    t->cfrom = *spec.fromColor;
    t->hasColorFrom = true;
  }
  t->duration = spec.duration;
  t->delay = spec.delay;
  t->ease = spec.ease;
  t->loops = spec.loops == 0 ? 1 : spec.loops;
  t->yoyo = spec.yoyo;
  t->speedBased = spec.speedBased;
  t->hops = spec.hops;
  t->power = spec.power;
  t->owner = owner;
  t->onComplete = std::move(done);
  return tweens_.add(std::move(t));
}

void Engine::beginGroupAnim(GroupAnim& a) {
  a.state = GroupAnim::State::Running;
  TweenProp prop = SceneLoader::propOf(a.spec.kind);
  TweenSpec spec = a.spec;
  if (a.spec.kind == "fade" && a.target && a.target->sprite) {
    spec.color = a.target->sprite->tint;
    spec.color.a = a.spec.color.a;
  }
  Tween& t = startTween(a.target, prop, spec, nullptr, [&a] {
    a.state = GroupAnim::State::Finished;
    for (const auto& act : a.onComplete) act();
  });
  t.tag = &a;
  if (!a.onStart.empty()) {
    t.onStart = [&a] {
      for (const auto& act : a.onStart) act();
    };
  }
}

void Engine::playGroup(std::string_view id) {
  if (!scene_) return;
  for (auto& a : scene_->anims) {
    if (a->group != id) continue;
    if (a->state == GroupAnim::State::Idle) {
      beginGroupAnim(*a);
    } else if (a->state == GroupAnim::State::Paused) {
      tweens_.pauseTag(a.get(), false);
      a->state = GroupAnim::State::Running;
    }
  }
}

void Engine::pauseGroup(std::string_view id) {
  if (!scene_) return;
  for (auto& a : scene_->anims) {
    if (a->group == id && a->state == GroupAnim::State::Running) {
      tweens_.pauseTag(a.get(), true);
      a->state = GroupAnim::State::Paused;
    }
  }
}

void Engine::setAnimatorEnabled(GameObject& obj, bool on) {
  if (!obj.animator) return;
  AnimatorComp& an = *obj.animator;
  an.enabled = on;
  if (on && !an.begun) {
    an.begun = true;
    for (const auto& spec : an.tweens) {
      Tween& t = startTween(&obj, SceneLoader::propOf(spec.kind), spec, nullptr, nullptr);
      t.tag = &an;
    }
    return;
  }
  tweens_.pauseTag(&an, !on);
}

void Engine::playPath(GameObject& obj) {
  if (!obj.path) return;
  const PathComp& p = *obj.path;
  TweenSpec spec;
  spec.duration = p.duration;
  spec.ease = p.ease;
  Tween& t =
      startTween(&obj, p.local ? TweenProp::LocalPath : TweenProp::Path, spec, nullptr, [&obj] {
        if (obj.path)
          for (const auto& a : obj.path->onComplete) a();
      });
  t.path = p.points;
}

// ---------------------------------------------------------------- sprites and frames

void Engine::setSprite(GameObject& obj, const std::string& frame) {
  if (!obj.sprite) return;
  SpriteComp& sp = *obj.sprite;
  if (sp.atlas && !content_.hasFrame(sp.atlasName, frame)) {
    warn("object \"" + obj.name + "\": no frame \"" + frame + "\" in atlas " + sp.atlasName);
    return;
  }
  sp.frame = frame;
  if (auto size = content_.imageSize(sp.image())) {
    sp.width = size->first;
    sp.height = size->second;
  }
}

void Engine::setPicture(GameObject& obj, const std::string& picture) {
  if (!obj.sprite) obj.sprite = SpriteComp{};
  SpriteComp& sp = *obj.sprite;
  sp.atlas = false;
  sp.picture = picture;
  if (auto size = content_.imageSize(picture)) {
    sp.width = size->first;
    sp.height = size->second;
  } else {
    warn("object \"" + obj.name + "\": no picture " + picture);
  }
}

void Engine::playAnimation(GameObject& obj) {
  if (!obj.frames) return;
  auto& f = *obj.frames;
  using S = FrameAnimComp::State;
  if (f.state == S::Playing || f.state == S::Paused) {
    f.state = S::Playing;
    return;
  }
  f.state = S::Playing;
  f.time = 0;
  if (!f.frames.empty()) setSprite(obj, f.frames.front());
}

void Engine::stopAnimation(GameObject& obj) {
  if (!obj.frames) return;
  obj.frames->state = FrameAnimComp::State::Stopped;
  obj.frames->time = 0;
}

void Engine::pauseAnimation(GameObject& obj) {
  if (obj.frames && obj.frames->state == FrameAnimComp::State::Playing)
    obj.frames->state = FrameAnimComp::State::Paused;
}

void Engine::resumeAnimation(GameObject& obj) {
  if (obj.frames && obj.frames->state == FrameAnimComp::State::Paused)
    obj.frames->state = FrameAnimComp::State::Playing;
}

// ---------------------------------------------------------------- sound and effects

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
  sounds_.push_back({frame_, obj.name});
}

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

bool Engine::isSoundPlaying(const GameObject& obj) const {
  if (!obj.sound) return false;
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
  if (y >= 0) sc.posY = std::clamp(y, 0.0f, 1.0f);
  if (!sc.content) return;
  float spanX = std::max(0.0f, sc.contentWidth - sc.viewWidth);
  float spanY = std::max(0.0f, sc.contentHeight - sc.viewHeight);
  // As laid out, a list shows its start: the left end, and the top (vertical 1).
  sc.content->localPos.x = sc.homeX - sc.posX * spanX;
  sc.content->localPos.y = sc.homeY + (1 - sc.posY) * spanY;
}

// ---------------------------------------------------------------- routines

void Engine::startRoutine(Script& owner, const std::string& name, Routine r) {
  if (!r.valid()) return;
  routines_.push_back({std::move(r), &owner, name, frame_});
  size_t idx = routines_.size() - 1;
  // Runs to its first wait at once, as a started routine does.
  auto h = routines_[idx].routine.handle();
  Script* prevScript = ctxScript_;
  std::string prevOp = ctxOp_;
  ctxScript_ = &owner;
  ctxOp_ = name;
  h.resume();
  ctxScript_ = prevScript;
  ctxOp_ = prevOp;
  auto& e = routines_[idx];
  if (e.routine.done()) {
    reportRoutineError(e);
    routines_.erase(routines_.begin() + static_cast<long>(idx));
    return;
  }
  e.wakeFrame = frame_ + framesToWait(e.routine.handle().promise());
}

void Engine::updateRoutines() {
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].wakeFrame > frame_ || routines_[i].routine.done()) continue;
    auto h = routines_[i].routine.handle();
    Script* owner = routines_[i].owner;
    std::string name = routines_[i].name;
    Script* prevScript = ctxScript_;
    std::string prevOp = ctxOp_;
    ctxScript_ = owner;
    ctxOp_ = name;
    h.resume();
    ctxScript_ = prevScript;
    ctxOp_ = prevOp;
    auto& e = routines_[i];
    if (e.routine.done()) continue;
    e.wakeFrame = frame_ + framesToWait(e.routine.handle().promise());
  }
  std::erase_if(routines_, [this](const RoutineEntry& e) {
    if (!e.routine.done()) return false;
    reportRoutineError(e);
    return true;
  });
}

void Engine::reportRoutineError(const RoutineEntry& e) {
  auto err = e.routine.handle().promise().error;
  if (!err) return;
  try {
    std::rethrow_exception(err);
  } catch (const MissingObject&) {
    // Logged when it was missed.
  } catch (const std::exception& ex) {
    warn("script " + (e.owner ? e.owner->className() : std::string("(engine)")) + ", routine " +
         e.name + " failed: " + ex.what());
  } catch (...) {
    warn("routine " + e.name + " failed");
  }
}

// ---------------------------------------------------------------- services

void Engine::openUrl(const std::string& url, std::string_view kind) {
  urls_.push_back({frame_, std::string(kind)});
  log("link requested: " + std::string(kind));
  overlay_->requestLink(url);
}

void Engine::setCursorVisible(bool on) {
  if (config_.services.window) config_.services.window->setCursorVisible(on);
}

void Engine::quit(int code) {
  quit_ = true;
  exitCode_ = code;
  log("quit " + std::to_string(code));
  if (config_.services.window) config_.services.window->quit(code);
}

// ---------------------------------------------------------------- scene loading

int Engine::sceneIndexOf(const std::string& name) const {
  const auto& b = config_.buildOrder;
  auto it = std::find(b.begin(), b.end(), name);
  return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

void Engine::requestLoad(const std::string& name) {
  pendingName_ = name;
  pendingIndex_.reset();
}

void Engine::requestLoadIndex(int index) {
  pendingIndex_ = index;
  pendingName_.reset();
}

bool Engine::loadNow(const std::string& name) {
  int index = sceneIndexOf(name);
  if (index < 0) {
    warn("scene \"" + name + "\" is not in the build");
    return false;
  }
  std::string error;
  auto next = SceneLoader::load(*this, name, index, error);
  if (!next) {
    warn(error);
    return false;
  }
  return switchTo(std::move(next));
}

void Engine::applyPendingLoad() {
  if (pendingIndex_) {
    int i = *pendingIndex_;
    pendingIndex_.reset();
    if (i < 0 || i >= static_cast<int>(config_.buildOrder.size())) {
      warn("no scene at build index " + std::to_string(i));
      return;
    }
    loadNow(config_.buildOrder[static_cast<size_t>(i)]);
  } else if (pendingName_) {
    std::string n = *pendingName_;
    pendingName_.reset();
    loadNow(n);
  }
}

void Engine::freeScript(Script& s) {
  tweens_.forgetOwner(&s);
  std::erase_if(routines_, [&](const RoutineEntry& e) { return e.owner == &s; });
}

void Engine::freeObject(GameObject& obj) {
  stopSound(obj);
  tweens_.killTarget(&obj);
  for (auto& s : obj.scripts) freeScript(*s);
}

bool Engine::switchTo(std::unique_ptr<Scene> next) {
  std::vector<std::unique_ptr<GameObject>> keep;
  if (scene_) {
    // Survivors: objects marked to live on, with everything below them.
    std::vector<GameObject*> kept;
    for (auto& o : scene_->objects) {
      if (o->survives && !o->parent && !o->destroyed) {
        std::vector<GameObject*> stack{o.get()};
        while (!stack.empty()) {
          GameObject* g = stack.back();
          stack.pop_back();
          kept.push_back(g);
          for (auto* c : g->children) stack.push_back(c);
        }
      }
    }
    auto isKept = [&](const GameObject* g) {
      return std::find(kept.begin(), kept.end(), g) != kept.end();
    };
    for (auto& o : scene_->objects) {
      if (!isKept(o.get())) freeObject(*o);
    }
    for (auto& s : scene_->removedScripts) freeScript(*s);
    // The scene's own animations go with it, even those that move a survivor.
    for (auto& a : scene_->anims) tweens_.killTag(a.get());
    for (auto& o : scene_->objects) {
      if (isKept(o.get())) keep.push_back(std::move(o));
    }
    scene_.reset();
  }
  overlay_->cancelReward();
  scene_ = std::move(next);
  std::vector<const GameObject*> keptObjects;
  keptObjects.reserve(keep.size());
  for (auto& o : keep) keptObjects.push_back(o.get());
  RebindRefs rebind(*scene_, keptObjects);
  for (auto& o : keep) {
    for (auto& s : o->scripts) s->fields(rebind);
  }
  for (auto& o : keep) {
    o->serial = scene_->nextSerial++;
    scene_->objects.push_back(std::move(o));
  }
  pressed_ = nullptr;
  pressedButton_ = nullptr;
  scrollTarget_ = nullptr;
  scrolling_ = false;
  lastControl_ = nullptr;
  log("scene " + scene_->name);
  // Start-up of the new objects: created, then what plays on its own. Survivors have
  // done all that in the scene they came from.
  const size_t freshCount = scene_->objects.size() - keep.size();
  for (size_t i = 0; i < freshCount; ++i) callCreated(*scene_->objects[i]);
  for (size_t i = 0; i < freshCount; ++i) {
    GameObject& g = *scene_->objects[i];
    if (!g.activeInHierarchy()) continue;
    if (g.sound && g.sound->playOnStart) playSound(g);
    if (g.effect && g.effect->playOnStart) playEffect(g);
    if (g.frames && g.frames->playOnStart) playAnimation(g);
    if (g.animator && g.animator->enabled) setAnimatorEnabled(g, true);
  }
  for (auto& a : scene_->anims) {
    if (a->autoplay) beginGroupAnim(*a);
  }
  return true;
}

// ---------------------------------------------------------------- input

void Engine::pointerDown(float x, float y) {
  pointerQueue_.push_back({PointerEvent::Down, x, y});
}
void Engine::pointerMove(float x, float y) {
  pointerQueue_.push_back({PointerEvent::Move, x, y});
}
void Engine::pointerUp(float x, float y) {
  pointerQueue_.push_back({PointerEvent::Up, x, y});
}
void Engine::secondTouch(bool down) {
  secondTouch_ = down;
  overlay_->secondTouch(down);
}

void Engine::backKey(bool down) {
  // Once per press: a held key does not walk back through scene after scene.
  if (down && !backHeld_) {
    // In front of the grown-up check the key answers the check, as its cancel, and
    // nothing underneath sees it.
    if (overlay_->gateOpen()) {
      overlay_->gateCancel();
    } else {
      backPressFrame_ = frame_;
    }
  }
  backHeld_ = down;
}

void Engine::leaveScene() {
  if (scene_) scene_->leaving = true;
}

bool Engine::pressPoint(const GameObject& obj, float& x, float& y) const {
  Bounds b = obj.collider ? obj.colliderBounds() : obj.spriteBounds();
  if (b.empty) b = obj.spriteBounds();
  if (b.empty) return false;
  x = b.centerX();
  y = b.centerY();
  return true;
}

GameObject* Engine::hitTest(float x, float y) const {
  if (!scene_) return nullptr;
  GameObject* best = nullptr;
  auto rank = [](const GameObject& o) {
    bool ui = o.button && o.button->ui;
    int order = o.sprite ? o.sprite->order : 0;
    return std::make_tuple(ui ? 1 : 0, order, -o.worldPos().z, o.serial);  // as drawn
  };
  for (const auto& up : scene_->objects) {
    const GameObject& o = *up;
    if (!o.activeInHierarchy()) continue;
    bool hit = false;
    if (o.collider && o.collider->enabled && o.colliderBounds().containsStrict(x, y)) hit = true;
    if (!hit && o.button && o.button->enabled && o.sprite && o.sprite->visible) {
      Bounds b = o.collider ? o.colliderBounds() : o.spriteBounds();
      if (!o.collider) hit = b.containsStrict(x, y);
    }
    if (!hit) continue;
    if (!best || rank(o) > rank(*best)) best = up.get();
  }
  return best;
}

void Engine::dispatchPress() {
  pressX_ = pointerX_;
  pressY_ = pointerY_;
  pressed_ = nullptr;
  pressedButton_ = nullptr;
  scrollTarget_ = nullptr;
  scrolling_ = false;
  GameObject* target = hitTest(pointerX_, pointerY_);
  if (!target) return;
  for (GameObject* g = target; g; g = g->parent) {
    if (g->scroll) {
      scrollTarget_ = g;
      break;
    }
  }
  if (target->button && target->button->enabled) pressedButton_ = target;
  if (target->collider && target->collider->enabled) {
    pressed_ = target;
    for (Script* s : liveScripts(*target)) invoke(s, "press", [s] { s->pointerDown(); });
  }
}

void Engine::dispatchDrag() {
  if (!pressed_ || pressed_->destroyed) return;
  for (Script* s : liveScripts(*pressed_)) {
    if (!s->attached_) continue;
    invoke(s, "drag", [s] { s->drag(); });
  }
}

void Engine::dispatchRelease() {
  GameObject* p = pressed_;
  GameObject* b = pressedButton_;
  bool scrolled = scrolling_;
  pressed_ = nullptr;
  pressedButton_ = nullptr;
  scrollTarget_ = nullptr;
  scrolling_ = false;
  if (p && !p->destroyed) {
    for (Script* s : liveScripts(*p)) invoke(s, "release", [s] { s->pointerUp(); });
  }
  if (b && !scrolled && !leaving() && b->activeInHierarchy() && b->button && b->button->enabled) {
    Bounds area = b->collider ? b->colliderBounds() : b->spriteBounds();
    if (area.empty || area.containsStrict(pointerX_, pointerY_) ||
        (std::fabs(pointerX_ - pressX_) < kScrollSlop &&
         std::fabs(pointerY_ - pressY_) < kScrollSlop)) {
      lastControl_ = b;
      for (const auto& a : b->button->onClick) a();
    }
  }
}

void Engine::scrollDrag(float dx, float dy) {
  (void)dy;
  if (!scrollTarget_ || !scrollTarget_->scroll) return;
  auto& sc = *scrollTarget_->scroll;
  float span = sc.contentWidth - sc.viewWidth;
  if (span <= 0) return;
  if (!scrolling_ && std::fabs(pointerX_ - pressX_) > kScrollSlop) {
    scrolling_ = true;
    // A drag on the list belongs to the list, not to what it was pressed on.
    if (pressed_) {
      for (Script* s : liveScripts(*pressed_)) invoke(s, "release", [s] { s->pointerUp(); });
      pressed_ = nullptr;
    }
  }
  if (scrolling_) setScrollPosition(*scrollTarget_, sc.posX - dx / span, -1);
}

// ---------------------------------------------------------------- the frame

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
  const auto dt = static_cast<float>(kStep);
  bool heldAtStart = pointerHeld_ && !overlayOwnsPointer_;
  pressedThisFrame_ = false;
  std::vector<PointerEvent> events;
  events.swap(pointerQueue_);
  for (const auto& ev : events) {
    float dx = ev.x - pointerX_, dy = ev.y - pointerY_;
    pointerX_ = ev.x;
    pointerY_ = ev.y;
    switch (ev.kind) {
      case PointerEvent::Down:
        if (pointerHeld_) break;
        pointerHeld_ = true;
        if (overlay_->pointerDown(ev.x, ev.y) || overlay_->modal()) {
          overlayOwnsPointer_ = true;
          break;
        }
        overlayOwnsPointer_ = false;
        pressedThisFrame_ = true;
        if (!leaving()) invoke(nullptr, "press", [this] { dispatchPress(); });
        break;
      case PointerEvent::Move:
        if (overlayOwnsPointer_) {
          overlay_->pointerMove(ev.x, ev.y);
        } else if (pointerHeld_) {
          scrollDrag(dx, dy);
        }
        break;
      case PointerEvent::Up:
        if (!pointerHeld_) break;
        pointerHeld_ = false;
        if (overlayOwnsPointer_) {
          overlay_->pointerUp(ev.x, ev.y);
          overlayOwnsPointer_ = false;
          break;
        }
        invoke(nullptr, "release", [this] { dispatchRelease(); });
        heldAtStart = false;
        break;
    }
  }
  if (heldAtStart && pointerHeld_ && !pressedThisFrame_ && !overlayOwnsPointer_) dispatchDrag();
  runStarts();
  updateScripts();
  updateRoutines();
  tweens_.update(dt);
  updateComponents(dt);
  endOfFrame();
  ++frame_;
  applyPendingLoad();
}

// ---------------------------------------------------------------- drawing

DrawList Engine::drawList() const {
  DrawList out;
  if (!scene_) return out;
  out.clear = scene_->clear;
  struct Entry {
    int order;
    float z;
    int serial;
    const GameObject* obj;
    bool particles;
  };
  std::vector<Entry> entries;
  entries.reserve(scene_->objects.size());
  for (const auto& up : scene_->objects) {
    const GameObject& o = *up;
    if (!o.activeInHierarchy()) continue;
    if (o.sprite && o.sprite->visible && o.sprite->width > 0)
      entries.push_back({o.sprite->order, o.worldPos().z, o.serial, &o, false});
    if (o.effect && o.effect->emitter.count() > 0)
      entries.push_back({(o.sprite ? o.sprite->order : 0) + 50, -100, o.serial, &o, true});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.serial < b.serial;
  });
  constexpr float kDeg = 3.14159265f / 180.0f;
  for (const auto& e : entries) {
    const GameObject& o = *e.obj;
    if (e.particles) {
      o.effect->emitter.appendDraw(*o.effect->presetData, out.items);
      continue;
    }
    const SpriteComp& sp = *o.sprite;
    Vec3 p = o.worldPos();
    Vec3 s = o.worldScale();
    float w = sp.width * s.x * sp.scale.x * std::cos(o.localRot.y * kDeg);
    float h = sp.height * s.y * sp.scale.y * std::cos(o.localRot.x * kDeg);
    if (sp.flipX) w = -w;
    if (&o == pressedButton_) {
      w *= kPressSquash;
      h *= kPressSquash;
    }
    out.items.push_back(DrawItem{sp.image(), p.x, p.y, w, h, o.worldRotZ(), sp.tint});
  }
  overlay_->appendDraw(out.items);
  return out;
}

}  // namespace tc
