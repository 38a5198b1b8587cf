#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/script_names.h"
#include "platform/core/vec.h"

namespace tc {

class Engine;
class Script;
class ScriptHost;

enum class UiPart { Button, Image };

// Thrown by find() after the miss has been logged; ends the operation that was running.
struct MissingObject {
  std::string name;
};

struct ScriptClass {
  std::string name;
  std::function<std::unique_ptr<Script>()> make;
  std::map<std::string, std::function<void(Script&)>, std::less<>> ops;
  std::map<std::string, std::function<void(Script&, int)>, std::less<>> intOps;
  std::vector<std::string> needs;   // objects its operations find by name
  std::vector<std::string> groups;  // animation groups it plays
};

template <class T>
class ClassBuilder;

class ScriptRegistry {
 public:
  template <class T>
  ClassBuilder<T> add(const std::string& name);
  [[nodiscard]] const ScriptClass* get(std::string_view name) const;
  [[nodiscard]] const std::map<std::string, ScriptClass, std::less<>>& all() const {
    return classes_;
  }

 private:
  std::map<std::string, ScriptClass, std::less<>> classes_;
};

// The one registry of script classes; filled by registerGameScripts() at start-up.
ScriptRegistry& scriptRegistry();

class Script {
 public:
  virtual ~Script() = default;
  Script() = default;
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Lifecycle, called by the engine.
  virtual void fields(FieldBinder& b) { (void)b; }
  virtual void created() {}
  virtual void start() {}
  virtual void update() {}
  virtual void pointerDown() {}
  virtual void drag() {}
  virtual void pointerUp() {}

  [[nodiscard]] GameObject& self() const { return *object_; }
  [[nodiscard]] const std::string& className() const;
  [[nodiscard]] bool isEnabled() const { return enabled_; }
  [[nodiscard]] bool isAttached() const { return attached_; }
  // What the script may ask of the engine beyond its scene operations.
  [[nodiscard]] ScriptHost& host() const;

  // Starts a step routine now; it runs to its first wait at once.
  void startRoutine(const std::string& name, Routine r);

  // The objects and groups this script's members declare it finds (script_names.h).
  [[nodiscard]] const std::vector<DeclaredName>& declaredNames() const { return declared_; }
  // Called by the members as the script is built.
  void declare(DeclaredName name) { declared_.push_back(name); }

  // Bookkeeping the engine sets.
  Engine* engine_ = nullptr;
  GameObject* object_ = nullptr;
  const ScriptClass* class_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool createdCalled_ = false;
  bool attached_ = true;  // false once removal has taken effect
  bool removalPending_ = false;

 protected:
  // Scene operations. Objects are named by exact name; a missing one is logged and ends
  // the operation that asked for it.
  GameObject& find(std::string_view name) const;
  void moveTo(std::string_view name, Vec3 to, float duration, TweenOpts o = {});
  void moveXTo(std::string_view name, float x, float duration, TweenOpts o = {});
  void localMoveTo(std::string_view name, Vec3 to, float duration, TweenOpts o = {});
  void localMoveXTo(std::string_view name, float x, float duration, TweenOpts o = {});
  void localMoveYTo(std::string_view name, float y, float duration, TweenOpts o = {});
  void jumpTo(std::string_view name, Vec3 to, float power, int hops, float duration,
              TweenOpts o = {});
  void localJumpTo(std::string_view name, Vec3 to, float power, int hops, float duration,
                   TweenOpts o = {});
  // A fresh copy shares its template's name, so it is moved and removed by reference.
  void jumpTo(GameObject& obj, Vec3 to, float power, int hops, float duration, TweenOpts o = {});
  void rotateTo(std::string_view name, Vec3 euler, float duration, TweenOpts o = {});
  void scaleTo(std::string_view name, Vec3 scale, float duration, TweenOpts o = {});
  void spriteScaleTo(std::string_view name, Vec3 scale, float duration, TweenOpts o = {});
  void colorTo(std::string_view name, Color c, float duration, TweenOpts o = {});
  void playGroup(std::string_view id);
  void pauseGroup(std::string_view id);
  void pauseTweens(std::string_view name);
  // Ends every animation running on the object (its own and its groups'), where it stands.
  void stopTweens(std::string_view name);
  void playForward(std::string_view name);
  void playPath(std::string_view name);
  void setAnimatorEnabled(std::string_view name, bool on);
  void setSprite(std::string_view name, std::string_view frame);
  std::string currentFrame(std::string_view name);
  void setPicture(std::string_view name, std::string_view picture);
  void playAnimation(std::string_view name);
  void stopAnimation(std::string_view name);
  void pauseAnimation(std::string_view name);
  void resumeAnimation(std::string_view name);
  void setFrameAnimatorEnabled(std::string_view name, bool on);
  void setSortingOrder(std::string_view name, int order);
  void setVisible(std::string_view name, bool visible);
  void setColliderEnabled(std::string_view name, bool on);
  void setColliderEnabled(GameObject& obj, bool on);
  void setButtonEnabled(std::string_view name, bool on);
  void setUiEnabled(GameObject& obj, UiPart part, bool on);
  void setScrollPosition(std::string_view name, float x, float y = -1);
  void setActive(std::string_view name, bool on);
  void setActive(GameObject& obj, bool on);
  void destroyObject(std::string_view name, float delay = 0);
  void destroyObject(GameObject& obj, float delay = 0);
  void addScript(std::string_view name, std::string_view className);
  void removeScript(std::string_view name, std::string_view className);
  void setScriptEnabled(std::string_view name, std::string_view className, bool on);
  void setParent(std::string_view name, std::string_view parent);
  void setParent(GameObject& obj, GameObject* parent);
  void detach(std::string_view name);
  GameObject& spawnCopy(std::string_view name, Vec3 at);
  void setPosition(std::string_view name, Vec3 p);  // world position, at once
  void playSound(std::string_view name);
  void playSound(GameObject& obj);
  void playSoundAfter(std::string_view name, float delay);
  void stopSound(std::string_view name);
  bool isSoundPlaying(std::string_view name);
  void playEffect(std::string_view name);
  void stopEffect(std::string_view name);
  void setCursorVisible(bool visible);
  void loadScene(std::string_view name);
  void loadSceneIndex(int index);
  // The scene is on its way out (a hand-over that waits before it loads): from now on its
  // controls, colliders and back key take nothing.
  void leaveScene();
  [[nodiscard]] int currentSceneIndex() const;
  void openUrl(const std::string& url, std::string_view kind);
  void setAdConsent(bool granted);
  void initAds();
  void showBanner(std::string_view edge, std::string_view kind);
  void showInterstitial();
  void showRewardedAd(std::function<void(bool, std::string)> done);
  void log(std::string_view line);
  [[nodiscard]] Vec3 pointerWorld() const;
  [[nodiscard]] GameObject* lastPressedControl() const;
  // Back key: true in the one frame in which it went down.
  [[nodiscard]] bool backKey() const;
  void quit(int code);

  // The same operations on a declared object or group (script_names.h).
  GameObject& find(const Obj& o) const { return find(std::string_view(o.name())); }
  void moveTo(const Obj& o, Vec3 to, float duration, TweenOpts opts = {}) {
    moveTo(o.name(), to, duration, std::move(opts));
  }
  void moveXTo(const Obj& o, float x, float duration, TweenOpts opts = {}) {
    moveXTo(o.name(), x, duration, std::move(opts));
  }
  void localMoveTo(const Obj& o, Vec3 to, float duration, TweenOpts opts = {}) {
    localMoveTo(o.name(), to, duration, std::move(opts));
  }
  void localMoveXTo(const Obj& o, float x, float duration, TweenOpts opts = {}) {
    localMoveXTo(o.name(), x, duration, std::move(opts));
  }
  void localMoveYTo(const Obj& o, float y, float duration, TweenOpts opts = {}) {
    localMoveYTo(o.name(), y, duration, std::move(opts));
  }
  void jumpTo(const Obj& o, Vec3 to, float power, int hops, float duration, TweenOpts opts = {}) {
    jumpTo(o.name(), to, power, hops, duration, std::move(opts));
  }
  void localJumpTo(const Obj& o, Vec3 to, float power, int hops, float duration,
                   TweenOpts opts = {}) {
    localJumpTo(o.name(), to, power, hops, duration, std::move(opts));
  }
  void rotateTo(const Obj& o, Vec3 euler, float duration, TweenOpts opts = {}) {
    rotateTo(o.name(), euler, duration, std::move(opts));
  }
  void scaleTo(const Obj& o, Vec3 scale, float duration, TweenOpts opts = {}) {
    scaleTo(o.name(), scale, duration, std::move(opts));
  }
  void spriteScaleTo(const Obj& o, Vec3 scale, float duration, TweenOpts opts = {}) {
    spriteScaleTo(o.name(), scale, duration, std::move(opts));
  }
  void colorTo(const Obj& o, Color c, float duration, TweenOpts opts = {}) {
    colorTo(o.name(), c, duration, std::move(opts));
  }
  void playGroup(const Group& g) { playGroup(std::string_view(g.id())); }
  void pauseGroup(const Group& g) { pauseGroup(std::string_view(g.id())); }
  void pauseTweens(const Obj& o) { pauseTweens(std::string_view(o.name())); }
  void stopTweens(const Obj& o) { stopTweens(std::string_view(o.name())); }
  void playForward(const Obj& o) { playForward(std::string_view(o.name())); }
  void playPath(const Obj& o) { playPath(std::string_view(o.name())); }
  void setAnimatorEnabled(const Obj& o, bool on) { setAnimatorEnabled(o.name(), on); }
  void setSprite(const Obj& o, std::string_view frame) { setSprite(o.name(), frame); }
  std::string currentFrame(const Obj& o) { return currentFrame(std::string_view(o.name())); }
  void setPicture(const Obj& o, std::string_view picture) { setPicture(o.name(), picture); }
  void playAnimation(const Obj& o) { playAnimation(std::string_view(o.name())); }
  void stopAnimation(const Obj& o) { stopAnimation(std::string_view(o.name())); }
  void pauseAnimation(const Obj& o) { pauseAnimation(std::string_view(o.name())); }
  void resumeAnimation(const Obj& o) { resumeAnimation(std::string_view(o.name())); }
  void setFrameAnimatorEnabled(const Obj& o, bool on) { setFrameAnimatorEnabled(o.name(), on); }
  void setSortingOrder(const Obj& o, int order) { setSortingOrder(o.name(), order); }
  void setVisible(const Obj& o, bool visible) { setVisible(o.name(), visible); }
  void setColliderEnabled(const Obj& o, bool on) { setColliderEnabled(o.name(), on); }
  void setButtonEnabled(const Obj& o, bool on) { setButtonEnabled(o.name(), on); }
  void setScrollPosition(const Obj& o, float x, float y = -1) { setScrollPosition(o.name(), x, y); }
  void setActive(const Obj& o, bool on) { setActive(o.name(), on); }
  void destroyObject(const Obj& o, float delay = 0) { destroyObject(o.name(), delay); }
  void addScript(const Obj& o, std::string_view className) { addScript(o.name(), className); }
  void removeScript(const Obj& o, std::string_view className) { removeScript(o.name(), className); }
  void setScriptEnabled(const Obj& o, std::string_view className, bool on) {
    setScriptEnabled(o.name(), className, on);
  }
  void setParent(const Obj& o, const Obj& parent) { setParent(o.name(), parent.name()); }
  void detach(const Obj& o) { detach(std::string_view(o.name())); }
  GameObject& spawnCopy(const Obj& o, Vec3 at) { return spawnCopy(o.name(), at); }
  void setPosition(const Obj& o, Vec3 p) { setPosition(o.name(), p); }
  void playSound(const Obj& o) { playSound(std::string_view(o.name())); }
  void playSoundAfter(const Obj& o, float delay) { playSoundAfter(o.name(), delay); }
  void stopSound(const Obj& o) { stopSound(std::string_view(o.name())); }
  bool isSoundPlaying(const Obj& o) { return isSoundPlaying(std::string_view(o.name())); }
  void playEffect(const Obj& o) { playEffect(std::string_view(o.name())); }
  void stopEffect(const Obj& o) { stopEffect(std::string_view(o.name())); }

 private:
  [[nodiscard]] std::function<void()> wrap(std::function<void()> done, const char* what) const;
  // Starts the tween on this object, its completion called as this script's.
  void tween(GameObject& obj, TweenSpec spec);

  std::vector<DeclaredName> declared_;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ScriptClass& c) : c_(c) {}
  ClassBuilder& op(const std::string& n, void (T::*f)()) {
    c_.ops[n] = [f](Script& s) { (static_cast<T&>(s).*f)(); };
    return *this;
  }
  ClassBuilder& op(const std::string& n, void (T::*f)(int)) {
    c_.intOps[n] = [f](Script& s, int v) { (static_cast<T&>(s).*f)(v); };
    return *this;
  }
  ClassBuilder& routine(const std::string& n, Routine (T::*f)()) {
    c_.ops[n] = [f, n](Script& s) { s.startRoutine(n, (static_cast<T&>(s).*f)()); };
    return *this;
  }
  ClassBuilder& needs(std::initializer_list<const char*> names) {
    for (const char* n : names) c_.needs.emplace_back(n);
    return *this;
  }
  ClassBuilder& groups(std::initializer_list<const char*> ids) {
    for (const char* n : ids) c_.groups.emplace_back(n);
    return *this;
  }

 private:
  ScriptClass& c_;
};

template <class T>
ClassBuilder<T> ScriptRegistry::add(const std::string& name) {
  ScriptClass& c = classes_[name];
  c.name = name;
  c.make = [] { return std::make_unique<T>(); };
  return ClassBuilder<T>(c);
}

}  // namespace tc
