#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ad_policy.h"
#include "platform/core/content_library.h"
#include "platform/core/engine_io.h"
#include "platform/core/idle_nudge.h"
#include "platform/core/overlay.h"
#include "platform/core/player_settings.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_operations.h"
#include "platform/core/script.h"
#include "platform/core/script_host.h"
#include "platform/core/settings_audio.h"
#include "platform/core/tween.h"

namespace tc {

struct EngineConfig {
  std::string contentRoot;
  std::vector<std::string> buildOrder;  // scene names by build index
  Services services;
  bool adsOff = false;
  AdPolicy adPolicy;  // the game passes the build's; tests start with every card shown
  bool parentalGate = true;
  bool echoLog = true;  // also print log lines to stderr
  // Set by a backend that prepares pictures off the main thread: a requested load waits,
  // the current scene held as it stands and still drawn, until this says the next scene's
  // pictures are ready; then it switches in the next step.
  std::function<bool(const std::string& scene)> picturesReady;
};

struct RecordedEvent {
  long long frame;
  std::string text;
};

// The game engine: one scene at a time, its objects, scripts, tweens, routines, input and
// the platform services, stepped in fixed frames of simulated time.
class Engine : public EngineIO, public ScriptHost, public SceneOperations {
 public:
  explicit Engine(EngineConfig config);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Driving it (EngineIO): input, fixed steps, drawing, the view, quitting, the background.
  void pointerDown(float x, float y) override;
  void pointerMove(float x, float y) override;
  void pointerUp(float x, float y) override;
  void secondTouch(bool down) override;
  void backKey(bool down) override;
  void step() override;
  [[nodiscard]] DrawList drawList() const override;
  void setView(float halfWidth, float halfHeight) override;
  [[nodiscard]] float viewHalfWidth() const { return viewHalfW_; }
  [[nodiscard]] float viewHalfHeight() const { return viewHalfH_; }
  // From the scene's world to view coordinates (what the pointer and the draw list use),
  // which differ where a scene's camera looks closer or elsewhere.
  [[nodiscard]] Vec3 worldToView(float x, float y) const;
  [[nodiscard]] bool quitRequested() const override { return quit_; }
  [[nodiscard]] int exitCode() const override { return exitCode_; }
  // The app went to the background (minimised, hidden, another app in front): nothing
  // moves and nothing sounds until resume(); steps in between do nothing, so no time is
  // skipped and none is made up afterwards.
  void pause() override;
  void resume() override;
  [[nodiscard]] bool paused() const { return paused_; }

  // The scene. Loads at once (start-up, the playtest driver); false, logged, on failure.
  bool loadNow(const std::string& name);
  // The scene a request will load (once its pictures are ready), if any.
  [[nodiscard]] std::optional<std::string> pendingScene() const;
  // True while a requested load waits for its pictures: steps change nothing meanwhile.
  [[nodiscard]] bool loadWaiting() const { return loadWaiting_; }
  [[nodiscard]] Scene* scene() const override { return scene_.get(); }
  [[nodiscard]] GameObject* find(std::string_view name) const override;  // active objects only
  [[nodiscard]] GameObject* findAny(std::string_view name) const override;
  [[nodiscard]] std::vector<GameObject*> findAll(std::string_view name) const override;
  [[nodiscard]] const ContentLibrary& content() const override { return content_; }
  [[nodiscard]] Preferences* prefs() const override { return config_.services.prefs; }

  // What a player would press, see and hear: the playtest driver, the monkey, the hint.
  // The topmost object at a world point that takes a press.
  [[nodiscard]] GameObject* hitTest(float x, float y) const;
  // Centre of an object's press area (collider, else sprite); false if it has none.
  [[nodiscard]] bool pressPoint(const GameObject& obj, float& x, float& y) const;
  [[nodiscard]] bool isSoundPlaying(const GameObject& obj) const;
  // The volume a sound object is heard at now, after the parents' choices; 0 when silent.
  [[nodiscard]] float heardVolume(const GameObject& obj) const;
  Overlay& overlay() { return *overlay_; }
  [[nodiscard]] const Overlay& overlay() const { return *overlay_; }
  [[nodiscard]] const IdleNudge& nudge() const { return nudge_; }

  // What happened, for tests and the playtest driver: frames stepped, log lines (the driver
  // adds its own), sounds started and links opened.
  [[nodiscard]] long long frame() const { return frame_; }
  void log(std::string_view line) override;
  [[nodiscard]] const std::vector<RecordedEvent>& logLines() const { return logLines_; }
  [[nodiscard]] const std::vector<RecordedEvent>& soundsStarted() const { return sounds_; }
  [[nodiscard]] const std::vector<RecordedEvent>& urls() const { return urls_; }
  // The engine's own bookkeeping, which its tests and benchmarks watch.
  [[nodiscard]] const TweenSystem& tweens() const { return tweens_; }
  [[nodiscard]] size_t routineCount() const { return routines_.size(); }
  // A copy of an object (and of what hangs below it), as a script's spawnCopy makes one.
  GameObject& spawnCopy(const GameObject& src, Vec3 at);

 private:
  // What scripts do to the world: a script reaches it through its own operations (Script),
  // content through SceneOperations, nothing else through the engine.
  friend class Script;
  [[nodiscard]] Vec3 viewToWorld(float x, float y) const;
  // Requests take effect after the current step; a failed load keeps the current scene and
  // logs why.
  void requestLoad(const std::string& name) override;
  void requestLoadIndex(int index);
  // The current scene takes no more presses, button clicks or back keys; the overlay still
  // does. Ends with the scene.
  void leaveScene();
  [[nodiscard]] bool leaving() const { return scene_ && scene_->leaving; }
  [[nodiscard]] int sceneIndexOf(const std::string& name) const;

  void destroy(GameObject& obj, float delay);
  void setActive(GameObject& obj, bool on) override;
  void setVisible(GameObject& obj, bool on) override;
  void setColliderEnabled(GameObject& obj, bool on) override;
  void setButtonEnabled(GameObject& obj, bool on) override;
  void setSortingOrder(GameObject& obj, int order) override;
  void setParent(GameObject& obj, GameObject* parent);
  Script* addScript(GameObject& obj, std::string_view className);
  void removeScript(Script& s) override;
  void setScriptEnabled(Script& s, bool on) override;
  // Logs a missing object with the running script and operation, then throws MissingObject.
  [[noreturn]] void missing(std::string_view name) const;

  // Tweens and pre-authored animations.
  Tween& startTween(GameObject* target, TweenSpec spec, const Script* owner) override;
  void playGroup(std::string_view id) override;
  void pauseGroup(std::string_view id) override;
  void setAnimatorEnabled(GameObject& obj, bool on) override;
  void playPath(GameObject& obj) override;

  // Frame animations and sprites.
  void setSprite(GameObject& obj, const std::string& frame) override;
  void setPicture(GameObject& obj, const std::string& picture);
  void playAnimation(GameObject& obj) override;
  void stopAnimation(GameObject& obj);
  void pauseAnimation(GameObject& obj) override;
  void resumeAnimation(GameObject& obj);

  // Sound and effects.
  void playSound(GameObject& obj) override;
  void playSoundAfter(GameObject& obj, float delay);
  void stopSound(GameObject& obj) override;
  void playEffect(GameObject& obj) override;
  void stopEffect(GameObject& obj) override;

  // UI.
  void setScrollPosition(GameObject& obj, float x, float y) override;
  [[nodiscard]] GameObject* lastPressedControl() const { return lastControl_; }

  // Routines: owned by the engine, tied to the script that started them.
  void startRoutine(Script& owner, const std::string& name, Routine r);

  // Services.
  void openUrl(const std::string& url, std::string_view kind);
  void askGrownUp(std::string_view what, std::function<void()> onPass) override;
  void warn(std::string_view line) override;  // engine problems: also recorded as log lines
  void setCursorVisible(bool on);
  void quit(int code);
  [[nodiscard]] bool hasPicture(const std::string& picture) const override {
    return content_.imageSize(picture).has_value();
  }
  // The parents' choices as they hold in this frame (read again at every step).
  [[nodiscard]] const PlayerSettings& settings() const { return settings_; }

  // Input state scripts read.
  [[nodiscard]] Vec3 pointerWorld() const { return {pointerX_, pointerY_, 0}; }
  [[nodiscard]] bool backPressedThisFrame() const {
    return backPressFrame_ == frame_ && !leaving();
  }
  [[nodiscard]] double time() const { return static_cast<double>(frame_) * kStep; }

  void bindScript(Script& s) override { s.engine_ = this; }
  // Runs fn as the named operation of script s: sets the context that missing-object lines
  // name, and ends quietly when an object is missing.
  void invoke(Script* s, std::string_view op, const std::function<void()>& fn) override;

  void applyPendingLoad();
  // Hands this frame's pointer events to the overlay or the scene, and the held drag.
  void routePointer();
  bool switchTo(std::unique_ptr<Scene> next);
  void freeObject(GameObject& obj);
  void freeScript(Script& s);
  void runStarts();
  void updateScripts();
  void updateRoutines();
  void updateComponents(float dt);
  void endOfFrame();
  void dispatchPress();
  void dispatchDrag();
  void dispatchRelease();
  void scrollDrag(float dx, float dy);
  void callCreated(GameObject& obj);
  [[nodiscard]] std::vector<Script*> liveScripts(GameObject& obj) const;
  void beginGroupAnim(GroupAnim& a);
  [[nodiscard]] DrawItem spriteItem(const GameObject& o) const;
  void applyAnchors();
  float viewHalfW_ = kViewWidth / 2, viewHalfH_ = kViewHeight / 2;
  void applySettings();

  EngineConfig config_;
  std::unique_ptr<SettingsAudio> audio_;  // in front of config_.services.audio
  PlayerSettings settings_;
  bool paused_ = false;
  long long scenesShown_ = 0;  // counts scene switches
  ContentLibrary content_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<GameObject>> survivors_;  // carried between scenes during a load
  TweenSystem tweens_;
  struct RoutineEntry {
    Routine routine;
    Script* owner;
    std::string name;
    long long wakeFrame;
  };
  std::vector<RoutineEntry> routines_;
  void reportRoutineError(const RoutineEntry& e);
  std::unique_ptr<Overlay> overlay_;
  IdleNudge nudge_;
  long long frame_ = 0;

  // Input.
  struct PointerEvent {
    enum Kind { Down, Move, Up } kind;
    float x, y;
  };
  std::vector<PointerEvent> pointerQueue_;
  bool pointerHeld_ = false;
  float pointerX_ = 0, pointerY_ = 0;
  float pressX_ = 0, pressY_ = 0;
  GameObject* pressed_ = nullptr;  // object whose collider scripts got the press
  GameObject* pressedButton_ = nullptr;
  GameObject* scrollTarget_ = nullptr;
  bool scrolling_ = false;
  bool pressedThisFrame_ = false;
  bool overlayOwnsPointer_ = false;
  GameObject* lastControl_ = nullptr;
  bool backHeld_ = false;
  long long backPressFrame_ = -1;
  bool secondTouch_ = false;

  // Pending load.
  std::optional<std::string> pendingName_;
  std::optional<int> pendingIndex_;
  bool loadWaiting_ = false;

  // Context of the running operation, for missing-object lines.
  Script* ctxScript_ = nullptr;
  std::string ctxOp_;

  std::vector<RecordedEvent> logLines_;
  std::vector<RecordedEvent> sounds_;
  std::vector<RecordedEvent> urls_;
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace tc
