/*
 * Carries out a script's scene operations by forwarding them to the engine. An operation given an
 * Obj first turns its name into a live object through find, so a missing object stops it before
 * the engine is asked to change anything. Tween operations build a TweenSpec and pass through
 * tween, which routes the completion back through the engine as this script's. They all rely on
 * engine_, which is still null while a script is being constructed, so a constructor can't use
 * them.
 */
#include "platform/core/script.h"

#include "platform/core/engine.h"

namespace tc {

// The registry is built on the first call, so code that registers classes can run at any point of
// start-up and still find it ready.
ScriptRegistry& scriptRegistry() {
  static ScriptRegistry r;
  return r;
}

// The map's std::less<> lets a string_view be looked up without building a string. The pointer
// stays good as more classes are added, because map entries don't move. An unknown name gives
// null.
const ScriptClass* ScriptRegistry::get(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

// The fallback text is static because a reference is returned; a local string would be gone by the
// time the caller read it.
const std::string& Script::className() const {
  static const std::string kNone = "(unregistered)";
  return class_ ? class_->name : kNone;
}

ScriptHost& Script::host() const {
  return *engine_;
}

void Script::startRoutine(const std::string& name, Routine r) {
  engine_->startRoutine(*this, name, std::move(r));
}

// The result is dereferenced right after missing(), so missing() must not return: it ends the
// operation by throwing. Callers can therefore use the reference without a check.
GameObject& Script::find(const Obj& obj) const {
  GameObject* o = engine_->find(obj.name());
  if (!o) engine_->missing(obj.name());
  return *o;
}

// Wraps a callback so that it runs through the engine's invoke, tied to this script. An empty
// callback stays empty, so the tween sees that there is nothing to call. Only the pointer `what`
// is kept, so it must outlive the callback, as a string literal does.
std::function<void()> Script::wrap(std::function<void()> done, const char* what) const {
  if (!done) return nullptr;
  Engine* e = engine_;
  auto* self = const_cast<Script*>(this);
  return [e, self, what, done = std::move(done)] { e->invoke(self, what, done); };
}

// The wrapping has to come before the spec is moved into the engine. Passing `this` makes the
// script the tween's owner, even when the tweened object is not the script's own.
void Script::tween(GameObject& obj, TweenSpec spec) {
  spec.opts.done = wrap(std::move(spec.opts.done), "completion");
  engine_->startTween(&obj, std::move(spec), this);
}

namespace {

// Takes the options by reference and moves from them, so the caller's copy is spent afterwards.
// The callers below pass their own by-value parameter and don't touch it again.
TweenSpec to(TweenProp prop, Vec3 to, float duration, TweenOpts& o) {
  return {.prop = prop, .to = to, .duration = duration, .opts = std::move(o)};
}

TweenSpec hops(TweenProp prop, Vec3 to, float power, int hops, float duration, TweenOpts& o) {
  return {.prop = prop,
          .to = to,
          .duration = duration,
          .hops = hops,
          .power = power,
          .opts = std::move(o)};
}

}  // namespace

void Script::moveTo(const Obj& n, Vec3 p, float d, TweenOpts o) {
  tween(find(n), to(TweenProp::Pos, p, d, o));
}
// The single value travels in the slot of its own axis: x = 3 becomes {3, 0, 0}, and in
// localMoveYTo y = 5 becomes {0, 5, 0}. The property, not the zeros, says which axis is meant.
void Script::moveXTo(const Obj& n, float x, float d, TweenOpts o) {
  tween(find(n), to(TweenProp::PosX, {x, 0, 0}, d, o));
}
void Script::localMoveTo(const Obj& n, Vec3 p, float d, TweenOpts o) {
  tween(find(n), to(TweenProp::LocalPos, p, d, o));
}
void Script::localMoveXTo(const Obj& n, float x, float d, TweenOpts o) {
  tween(find(n), to(TweenProp::LocalX, {x, 0, 0}, d, o));
}
void Script::localMoveYTo(const Obj& n, float y, float d, TweenOpts o) {
  tween(find(n), to(TweenProp::LocalY, {0, y, 0}, d, o));
}
void Script::jumpTo(const Obj& n, Vec3 p, float power, int count, float d, TweenOpts o) {
  tween(find(n), hops(TweenProp::Jump, p, power, count, d, o));
}
void Script::jumpTo(GameObject& obj, Vec3 p, float power, int count, float d, TweenOpts o) {
  tween(obj, hops(TweenProp::Jump, p, power, count, d, o));
}
void Script::localJumpTo(const Obj& n, Vec3 p, float power, int count, float d, TweenOpts o) {
  tween(find(n), hops(TweenProp::LocalJump, p, power, count, d, o));
}
void Script::rotateTo(const Obj& n, Vec3 euler, float d, TweenOpts o) {
  tween(find(n), to(TweenProp::Rot, euler, d, o));
}
void Script::scaleTo(const Obj& n, Vec3 s, float d, TweenOpts o) {
  tween(find(n), to(TweenProp::Scale, s, d, o));
}
void Script::spriteScaleTo(const Obj& n, Vec3 s, float d, TweenOpts o) {
  tween(find(n), to(TweenProp::SpriteScale, s, d, o));
}
void Script::colorTo(const Obj& n, Color c, float d, TweenOpts o) {
  // A colour tween is never speed-based: its duration is always in seconds.
  o.speedBased = false;
  tween(find(n), {.prop = TweenProp::Color, .color = c, .duration = d, .opts = std::move(o)});
}

// Groups are passed on by id without going through find, so an id that matches nothing is not
// caught here.
void Script::playGroup(const Group& g) {
  engine_->playGroup(g.id());
}
void Script::pauseGroup(const Group& g) {
  engine_->pauseGroup(g.id());
}
void Script::pauseTweens(const Obj& n) {
  engine_->tweens_.pause(&find(n), true);
}
void Script::stopTweens(const Obj& n) {
  engine_->tweens_.killTarget(&find(n));
}
void Script::playForward(const Obj& n) {
  engine_->tweens_.playForward(&find(n), true);
}
void Script::playPath(const Obj& n) {
  engine_->playPath(find(n));
}
void Script::setAnimatorEnabled(const Obj& n, bool on) {
  engine_->setAnimatorEnabled(find(n), on);
}
void Script::setSprite(const Obj& n, std::string_view frame) {
  engine_->setSprite(find(n), std::string(frame));
}
// An object without a sprite gives an empty string, while a missing object still ends the
// operation in find.
std::string Script::currentFrame(const Obj& n) {
  GameObject& o = find(n);
  return o.sprite ? o.sprite->frame : std::string();
}
void Script::setPicture(const Obj& n, std::string_view picture) {
  engine_->setPicture(find(n), std::string(picture));
}
void Script::playAnimation(const Obj& n) {
  engine_->playAnimation(find(n));
}
void Script::stopAnimation(const Obj& n) {
  engine_->stopAnimation(find(n));
}
void Script::pauseAnimation(const Obj& n) {
  engine_->pauseAnimation(find(n));
}
void Script::resumeAnimation(const Obj& n) {
  engine_->resumeAnimation(find(n));
}
// An object that has no frame animation is left alone without a warning.
void Script::setFrameAnimatorEnabled(const Obj& n, bool on) {
  GameObject& o = find(n);
  if (o.frames) o.frames->enabled = on;
}
void Script::setSortingOrder(const Obj& n, int order) {
  engine_->setSortingOrder(find(n), order);
}
void Script::setVisible(const Obj& n, bool v) {
  engine_->setVisible(find(n), v);
}
void Script::setColliderEnabled(const Obj& n, bool on) {
  setColliderEnabled(find(n), on);
}
void Script::setColliderEnabled(GameObject& o, bool on) {
  engine_->setColliderEnabled(o, on);
}
void Script::setButtonEnabled(const Obj& n, bool on) {
  engine_->setButtonEnabled(find(n), on);
}
// Writes the flags on the object directly instead of asking the engine, unlike setButtonEnabled. A
// Button part changes only whether the button is enabled and leaves the picture showing; an Image
// part shows or hides the sprite. An object lacking the part is skipped silently.
void Script::setUiEnabled(GameObject& obj, UiPart part, bool on) {
  if (part == UiPart::Button) {
    if (obj.button) obj.button->enabled = on;
  } else if (obj.sprite) {
    obj.sprite->visible = on;
  }
}
void Script::setScrollPosition(const Obj& n, float x, float y) {
  engine_->setScrollPosition(find(n), x, y);
}
void Script::setActive(const Obj& n, bool on) {
  engine_->setActive(find(n), on);
}
void Script::setActive(GameObject& obj, bool on) {
  engine_->setActive(obj, on);
}
void Script::destroyObject(const Obj& n, float delay) {
  engine_->destroy(find(n), delay);
}
void Script::destroyObject(GameObject& obj, float delay) {
  engine_->destroy(obj, delay);
}
void Script::addScript(const Obj& n, std::string_view cls) {
  engine_->addScript(find(n), cls);
}
// A script that isn't on the object is ignored, so asking twice does no harm once the first
// removal has taken effect.
void Script::removeScript(const Obj& n, std::string_view cls) {
  GameObject& o = find(n);
  if (Script* s = o.scriptOf(cls)) engine_->removeScript(*s);
}
// Unlike removeScript, a script that isn't there is reported as a warning, and the calling
// operation carries on.
void Script::setScriptEnabled(const Obj& n, std::string_view cls, bool on) {
  GameObject& o = find(n);
  Script* s = o.scriptOf(cls);
  if (!s) {
    engine_->warn("object \"" + o.name + "\" has no script " + std::string(cls));
    return;
  }
  engine_->setScriptEnabled(*s, on);
}
// Both names are resolved before anything changes, so a missing parent leaves the child where it
// was.
void Script::setParent(const Obj& n, const Obj& parent) {
  GameObject& o = find(n);
  engine_->setParent(o, &find(parent));
}
void Script::setParent(GameObject& obj, GameObject* parent) {
  engine_->setParent(obj, parent);
}
void Script::detach(const Obj& n) {
  engine_->setParent(find(n), nullptr);
}
GameObject& Script::spawnCopy(const Obj& n, Vec3 at) {
  return engine_->spawnCopy(find(n), at);
}
void Script::setPosition(const Obj& n, Vec3 p) {
  find(n).setWorldPos(p);
}
void Script::playSound(const Obj& n) {
  engine_->playSound(find(n));
}
void Script::playSound(GameObject& obj) {
  engine_->playSound(obj);
}
void Script::playSoundAfter(const Obj& n, float d) {
  engine_->playSoundAfter(find(n), d);
}
void Script::stopSound(const Obj& n) {
  engine_->stopSound(find(n));
}
bool Script::isSoundPlaying(const Obj& n) {
  return engine_->isSoundPlaying(find(n));
}
void Script::playEffect(const Obj& n) {
  engine_->playEffect(find(n));
}
void Script::stopEffect(const Obj& n) {
  engine_->stopEffect(find(n));
}
void Script::setCursorVisible(bool v) {
  engine_->setCursorVisible(v);
}
void Script::loadScene(std::string_view name) {
  engine_->requestLoad(std::string(name));
}
void Script::leaveScene() {
  engine_->leaveScene();
}
void Script::loadSceneIndex(int index) {
  engine_->requestLoadIndex(index);
}
// Gives -1 when no scene is current, so callers must check before counting on from it.
int Script::currentSceneIndex() const {
  return engine_->scene() ? engine_->scene()->buildIndex : -1;
}
void Script::openUrl(const std::string& url, std::string_view kind) {
  engine_->openUrl(url, kind);
}
void Script::setAdConsent(bool granted) {
  engine_->overlay().setConsent(granted);
}
void Script::initAds() {
  engine_->overlay().init();
}
void Script::showBanner(std::string_view edge, std::string_view kind) {
  engine_->overlay().showBanner(std::string(edge), std::string(kind));
}
void Script::showInterstitial() {
  engine_->overlay().showInterstitial();
}
// The result comes back later through the engine's invoke, as this script's. The inner lambda
// captures by reference, so invoke has to run it before returning: `completed` and `advertiser`
// live only as long as the outer call. `done` is called without a check, so it must hold a
// function.
void Script::showRewardedAd(std::function<void(bool, std::string)> done) {
  Engine* e = engine_;
  Script* self = this;
  engine_->overlay().showRewarded(
      [e, self, done = std::move(done)](bool completed, std::string advertiser) {
        e->invoke(self, "reward", [&] { done(completed, advertiser); });
      });
}
void Script::log(std::string_view line) {
  engine_->log(line);
}
Vec3 Script::pointerWorld() const {
  return engine_->pointerWorld();
}
GameObject* Script::lastPressedControl() const {
  return engine_->lastPressedControl();
}
bool Script::backKey() const {
  return engine_->backPressedThisFrame();
}
void Script::quit(int code) {
  engine_->quit(code);
}

}  // namespace tc
