/*
 * Harness owns the engine together with the audio and link services it uses; a test loads a scene,
 * then sends pointer events and steps frames through it. TestActor is a script that objects of the
 * scene carry: a test calls scene operations on it by object name, and sets hooks that run inside
 * its lifecycle calls. What those calls note goes to one shared journal, which the test reads
 * afterwards to see who got which event and how often.
 */
#pragma once
// A headless engine over the small fixture content, with a test script that opens up
// the scene operations, so a test can stage a scene and then play it frame by frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/headless_audio.h"

namespace tc::test {

std::string fixtureContent();

// Opens every scene operation to the test and records what reached it.
class TestActor : public Script {
 public:
  using Script::addScript;
  using Script::colorTo;
  using Script::currentFrame;
  using Script::destroyObject;
  using Script::detach;
  using Script::find;
  using Script::isSoundPlaying;
  using Script::jumpTo;
  using Script::lastPressedControl;
  using Script::loadScene;
  using Script::loadSceneIndex;
  using Script::localJumpTo;
  using Script::localMoveTo;
  using Script::localMoveXTo;
  using Script::localMoveYTo;
  using Script::moveTo;
  using Script::moveXTo;
  using Script::openUrl;
  using Script::pauseAnimation;
  using Script::pauseGroup;
  using Script::pauseTweens;
  using Script::playAnimation;
  using Script::playForward;
  using Script::playGroup;
  using Script::playPath;
  using Script::playSound;
  using Script::playSoundAfter;
  using Script::pointerWorld;
  using Script::removeScript;
  using Script::resumeAnimation;
  using Script::rotateTo;
  using Script::scaleTo;
  using Script::setActive;
  using Script::setAnimatorEnabled;
  using Script::setColliderEnabled;
  using Script::setFrameAnimatorEnabled;
  using Script::setParent;
  using Script::setScriptEnabled;
  using Script::setScrollPosition;
  using Script::setSprite;
  using Script::showInterstitial;
  using Script::showRewardedAd;
  using Script::spawnCopy;
  using Script::spriteScaleTo;
  using Script::startRoutine;
  using Script::stopAnimation;
  using Script::stopSound;

  // A test names the objects of the scene it stages as it goes; the game's scripts declare
  // theirs as members.
  static Obj by(std::string_view name) { return Obj::named(name); }
  // The overloads from here on take names and forward to the Script operation of the same name. A
  // member declared here would hide the inherited ones, so the using declarations above keep both
  // forms callable. A name finds the first object that bears it; to act on a copy, pass the object
  // itself.
  void addScript(std::string_view n, std::string_view c) { Script::addScript(by(n), c); }
  // The options come by value and are moved on, here and in the other tweens.
  void colorTo(std::string_view n, Color c, float d, TweenOpts o = {}) {
    Script::colorTo(by(n), c, d, std::move(o));
  }
  std::string currentFrame(std::string_view n) { return Script::currentFrame(by(n)); }
  // Even with no delay, step a frame before counting what is left.
  void destroyObject(std::string_view n, float delay = 0) { Script::destroyObject(by(n), delay); }
  void detach(std::string_view n) { Script::detach(by(n)); }
  bool isSoundPlaying(std::string_view n) { return Script::isSoundPlaying(by(n)); }
  void jumpTo(std::string_view n, Vec3 to, float power, int hops, float d, TweenOpts o = {}) {
    Script::jumpTo(by(n), to, power, hops, d, std::move(o));
  }
  void localJumpTo(std::string_view n, Vec3 to, float power, int hops, float d, TweenOpts o = {}) {
    Script::localJumpTo(by(n), to, power, hops, d, std::move(o));
  }
  void localMoveTo(std::string_view n, Vec3 to, float d, TweenOpts o = {}) {
    Script::localMoveTo(by(n), to, d, std::move(o));
  }
  void localMoveXTo(std::string_view n, float x, float d, TweenOpts o = {}) {
    Script::localMoveXTo(by(n), x, d, std::move(o));
  }
  void localMoveYTo(std::string_view n, float y, float d, TweenOpts o = {}) {
    Script::localMoveYTo(by(n), y, d, std::move(o));
  }
  void moveTo(std::string_view n, Vec3 to, float d, TweenOpts o = {}) {
    Script::moveTo(by(n), to, d, std::move(o));
  }
  void moveXTo(std::string_view n, float x, float d, TweenOpts o = {}) {
    Script::moveXTo(by(n), x, d, std::move(o));
  }
  void rotateTo(std::string_view n, Vec3 e, float d, TweenOpts o = {}) {
    Script::rotateTo(by(n), e, d, std::move(o));
  }
  void scaleTo(std::string_view n, Vec3 s, float d, TweenOpts o = {}) {
    Script::scaleTo(by(n), s, d, std::move(o));
  }
  void spriteScaleTo(std::string_view n, Vec3 s, float d, TweenOpts o = {}) {
    Script::spriteScaleTo(by(n), s, d, std::move(o));
  }
  void pauseAnimation(std::string_view n) { Script::pauseAnimation(by(n)); }
  void pauseTweens(std::string_view n) { Script::pauseTweens(by(n)); }
  void playAnimation(std::string_view n) { Script::playAnimation(by(n)); }
  void playForward(std::string_view n) { Script::playForward(by(n)); }
  void playPath(std::string_view n) { Script::playPath(by(n)); }
  void playSound(std::string_view n) { Script::playSound(by(n)); }
  void playSoundAfter(std::string_view n, float d) { Script::playSoundAfter(by(n), d); }
  void removeScript(std::string_view n, std::string_view c) { Script::removeScript(by(n), c); }
  void resumeAnimation(std::string_view n) { Script::resumeAnimation(by(n)); }
  void setActive(std::string_view n, bool on) { Script::setActive(by(n), on); }
  void setAnimatorEnabled(std::string_view n, bool on) { Script::setAnimatorEnabled(by(n), on); }
  void setColliderEnabled(std::string_view n, bool on) { Script::setColliderEnabled(by(n), on); }
  void setFrameAnimatorEnabled(std::string_view n, bool on) {
    Script::setFrameAnimatorEnabled(by(n), on);
  }
  void setScriptEnabled(std::string_view n, std::string_view c, bool on) {
    Script::setScriptEnabled(by(n), c, on);
  }
  // Positions are fractions of the scrollable distance: x runs from 0 at the start to 1 at the end
  // and is clamped there, while y is 1 at the top and 0 at the bottom. The default y of -1 leaves
  // the vertical position as it is.
  void setScrollPosition(std::string_view n, float x, float y = -1) {
    Script::setScrollPosition(by(n), x, y);
  }
  void setSprite(std::string_view n, std::string_view frame) { Script::setSprite(by(n), frame); }
  // The copy stands at the world position given, without a parent, and keeps the original's name.
  // Hold on to the returned reference, since looking the name up again gives the original.
  GameObject& spawnCopy(std::string_view n, Vec3 at) { return Script::spawnCopy(by(n), at); }
  void stopAnimation(std::string_view n) { Script::stopAnimation(by(n)); }
  void stopSound(std::string_view n) { Script::stopSound(by(n)); }
  GameObject& find(std::string_view name) const { return Script::find(Obj::named(name)); }
  // Groups are addressed by their own id, not by an object's name.
  void playGroup(std::string_view id) { Script::playGroup(Group::named(id)); }
  void pauseGroup(std::string_view id) { Script::pauseGroup(Group::named(id)); }
  // A parent from the object's own descendants is refused, and the object stays where it was in
  // the tree.
  void setParent(std::string_view name, std::string_view parent) {
    Script::setParent(Obj::named(name), Obj::named(parent));
  }

  // Binds each field under the name it has in content; a field added below has to be bound there
  // too, or the binder knows nothing of it.
  void fields(FieldBinder& b) override;
  // Noted at once when a copy is made, whereas its "start" follows on the next frame.
  void created() override { note("created"); }
  void start() override;
  void update() override;
  void pointerDown() override;
  void drag() override;
  void pointerUp() override;

  // Operations content can call.
  void ping() { note("ping"); }
  // The number tells callers apart: a button set to pass 10 leaves "count 10" in the journal.
  void count(int n) { note("count " + std::to_string(n)); }
  void lookForNothing();
  // True in a single frame for each press of the key, so read it from onUpdate and not after
  // stepping.
  [[nodiscard]] bool backKeyNow() const { return backKey(); }

  // Hooks a test sets to act inside a lifecycle call.
  std::function<void(TestActor&)> onStart, onUpdate, onPress, onDrag, onRelease;

  // Fields, so loading and copying can be checked.
  float Speed = 0;
  int Count = 0;
  bool Flag = false;
  std::string Label;
  Vec3 Spot;
  // A copied script still refers to the same object: the copy of Kid targets the scene's one Box.
  ObjRef Target;

  // Public so that a hook can also mark that it ran on after some operation.
  void note(const std::string& what);
};

// Everything every TestActor noted, "OBJECT:event" in order, with the frame it came in.
struct Noted {
  // The engine's frame count at the moment of the note.
  long long frame;
  std::string text;
};
// Creating a Harness empties this list, so a second harness within one test wipes what the first
// one noted.
std::vector<Noted>& journal();
[[nodiscard]] int countNoted(const std::string& text);

// Keeps the addresses in the order they were asked for and opens nothing.
class RecordingLinks : public LinkOpener {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// The defaults suit the fixture scenes; a test sets just what it needs to differ before it builds
// the harness.
struct HarnessOptions {
  // The folder must hold sounds/sounds.json, from which the headless audio is built.
  std::string content = fixtureContent();
  // Assigning to this replaces the whole list; the names are not added to it.
  std::vector<std::string> buildOrder = {"basic", "anims", "input", "second"};
  bool adsOff = false;
  bool parentalGate = true;
  AdPolicy adPolicy = {};
  std::function<bool(const std::string&)> picturesReady = {};
};

// Construction loads no scene, so call start first. Lookups by name throw when the fixture lacks
// the object or its script, which ends the test at that point instead of handing out a null.
class Harness {
 public:
  explicit Harness(const HarnessOptions& o = {});
  ~Harness();

  Engine& engine() { return *engine_; }
  // The engine as scripts and content see it, for operations a test calls directly.
  ScriptHost& host() { return *engine_; }
  SceneOperations& operations() { return *engine_; }
  // Loads a scene at once; fails the test if it does not load.
  void start(const std::string& scene);
  // Zero or a negative count steps nothing.
  void frames(int n);
  void seconds(double s);  // whole frames, rounded to the nearest

  GameObject& obj(const std::string& name);
  TestActor& actor(const std::string& objectName);

  // Pointer at world coordinates, one event per call; a step follows each.
  void press(float x, float y);
  // Also sets the point where release will let go.
  void moveTo(float x, float y);
  void release();
  void tap(float x, float y);
  // Asks the engine for a point where the object takes a press, so an item without a collider can
  // be tapped too; throws if there is none.
  void tapObject(const std::string& name);

  // Matches any part of a log line, unlike countNoted, which compares whole texts.
  [[nodiscard]] bool logged(const std::string& part) const;
  [[nodiscard]] std::string allLog() const;
  // Counts how often sounds were started, whether or not they still play.
  [[nodiscard]] int soundsOf(const std::string& object) const;

  // The engine holds pointers to audio and links. Both are declared before engine_, so they are
  // built before it and destroyed after it; moving them below would leave the engine with dangling
  // pointers while it shuts down.
  HeadlessAudio audio;
  RecordingLinks links;

 private:
  std::unique_ptr<Engine> engine_;
  // The last pointer position in world units, kept because release takes no coordinates.
  float px_ = 0, py_ = 0;
};

}  // namespace tc::test
