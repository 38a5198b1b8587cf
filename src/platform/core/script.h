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
  // Scene operations. Objects and groups are the script's declared members
  // (script_names.h), found by exact name; a missing object is logged and ends the
  // operation that asked for it.
  GameObject& find(const Obj& name) const;
  void moveTo(const Obj& name, Vec3 to, float duration, TweenOpts o = {});
  void moveXTo(const Obj& name, float x, float duration, TweenOpts o = {});
  void localMoveTo(const Obj& name, Vec3 to, float duration, TweenOpts o = {});
  void localMoveXTo(const Obj& name, float x, float duration, TweenOpts o = {});
  void localMoveYTo(const Obj& name, float y, float duration, TweenOpts o = {});
  void jumpTo(const Obj& name, Vec3 to, float power, int hops, float duration, TweenOpts o = {});
  void localJumpTo(const Obj& name, Vec3 to, float power, int hops, float duration,
                   TweenOpts o = {});
  // A fresh copy shares its template's name, so it is moved and removed by reference.
  void jumpTo(GameObject& obj, Vec3 to, float power, int hops, float duration, TweenOpts o = {});
  void rotateTo(const Obj& name, Vec3 euler, float duration, TweenOpts o = {});
  void scaleTo(const Obj& name, Vec3 scale, float duration, TweenOpts o = {});
  void spriteScaleTo(const Obj& name, Vec3 scale, float duration, TweenOpts o = {});
  void colorTo(const Obj& name, Color c, float duration, TweenOpts o = {});
  void playGroup(const Group& id);
  void pauseGroup(const Group& id);
  void pauseTweens(const Obj& name);
  // Ends every animation running on the object (its own and its groups'), where it stands.
  void stopTweens(const Obj& name);
  void playForward(const Obj& name);
  void playPath(const Obj& name);
  void setAnimatorEnabled(const Obj& name, bool on);
  void setSprite(const Obj& name, std::string_view frame);
  std::string currentFrame(const Obj& name);
  void setPicture(const Obj& name, std::string_view picture);
  void playAnimation(const Obj& name);
  void stopAnimation(const Obj& name);
  void pauseAnimation(const Obj& name);
  void resumeAnimation(const Obj& name);
  void setFrameAnimatorEnabled(const Obj& name, bool on);
  void setSortingOrder(const Obj& name, int order);
  void setVisible(const Obj& name, bool visible);
  void setColliderEnabled(const Obj& name, bool on);
  void setColliderEnabled(GameObject& obj, bool on);
  void setButtonEnabled(const Obj& name, bool on);
  void setUiEnabled(GameObject& obj, UiPart part, bool on);
  void setScrollPosition(const Obj& name, float x, float y = -1);
  void setActive(const Obj& name, bool on);
  void setActive(GameObject& obj, bool on);
  void destroyObject(const Obj& name, float delay = 0);
  void destroyObject(GameObject& obj, float delay = 0);
  void addScript(const Obj& name, std::string_view className);
  void removeScript(const Obj& name, std::string_view className);
  void setScriptEnabled(const Obj& name, std::string_view className, bool on);
  void setParent(const Obj& name, const Obj& parent);
  void setParent(GameObject& obj, GameObject* parent);
  void detach(const Obj& name);
  GameObject& spawnCopy(const Obj& name, Vec3 at);
  void setPosition(const Obj& name, Vec3 p);  // world position, at once
  void playSound(const Obj& name);
  void playSound(GameObject& obj);
  void playSoundAfter(const Obj& name, float delay);
  void stopSound(const Obj& name);
  bool isSoundPlaying(const Obj& name);
  void playEffect(const Obj& name);
  void stopEffect(const Obj& name);
  void setCursorVisible(bool visible);
  void loadScene(std::string_view scene);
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
