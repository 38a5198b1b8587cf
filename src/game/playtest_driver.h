#pragma once
// The playtest driver: one game run on the real input path in simulated time, and the
// commands and expectations of its scripts (docs/playtest.md), one handler each.
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/memory_preferences.h"
#include "game/playtest.h"
#include "platform/core/echoed_audio.h"
#include "platform/core/engine.h"
#include "platform/core/headless_audio.h"
#include "platform/core/preferences_file.h"

namespace tc::playtest {

// The 16:9 view in world units.

// One command waits at most ten simulated minutes: longer is a typo, and would overflow
// the frame count.
constexpr int kMaxWaitWhole = 600;
constexpr float kMaxWait = kMaxWaitWhole;
constexpr int kMaxFrames = kMaxWaitWhole * 60;

struct Failure {
  std::string what;
};

class RecordingLinks : public LinkOpener {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class HeadlessWindow : public WindowControl {
 public:
  void setCursorVisible(bool visible) override { cursor = visible; }
  void quit(int code) override {
    quitRequested = true;
    exitCode = code;
  }
  bool cursor = true;
  bool quitRequested = false;
  int exitCode = 0;
};

// A script's number, whole number and switch; anything else fails naming the word.
float number(const std::string& s);
int integer(const std::string& s);
bool onOff(const std::string& s);
// A number as the driver prints it: three decimals.
std::string fmt(float v);

class Driver {
 public:
  Driver(const PlaytestOptions& o, std::ostream& out) : opts_(o), out_(out) {}
  ~Driver() {
    engine_.reset();  // before the services it points at
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  using Words = std::vector<std::string>;

  // Runs one command of a playtest script; a failed one throws Failure.
  void run(const Words& w);
  void checkErrors();
  [[nodiscard]] double simulated() const { return simulated_; }
  [[nodiscard]] Engine* engineOrNull() const { return engine_.get(); }

 private:
  void need(const std::vector<std::string>& w, size_t n, const char* usage) const {
    if (w.size() != n) throw Failure{std::string("usage: ") + usage};
  }
  Engine& eng() const {
    if (!engine_) throw Failure{"no scene started (use `start SCENE` first)"};
    return *engine_;
  }
  void start(const std::string& scene);
  void steps(int n);
  void frame() { steps(1); }
  GameObject& object(const std::string& name) const;
  void target(const std::string& name, float& x, float& y) const;
  void movePointer(float x, float y, float seconds);
  void reachable(const std::string& name, float x, float y) const;
  // The screen the game shows on, in pixels: it decides how much world is in view.
  void setScreen(int width, int height) const;
  static std::pair<int, int> screenSize(const std::string& w, const std::string& h);
  void down(float x, float y);
  void up();
  void expect(const Words& w);
  // One handler per command and per expectation, named after it.
  void doStart(const Words& w);
  void doWait(const Words& w);
  void doFrames(const Words& w);
  void doTap(const Words& w);
  void doPress(const Words& w);
  void doRelease(const Words& w);
  void doMove(const Words& w);
  void doDrag(const Words& w);
  void doPointer(const Words& w);
  void doBack(const Words& w);
  void doGate(const Words& w);
  void doAd(const Words& w);
  void doApp(const Words& w);
  void doTouch2(const Words& w);
  void doAllow(const Words& w);
  void doExpect(const Words& w);
  void doScreenshot(const Words& w);
  void doScreen(const Words& w);
  void expectScene(const Words& w);
  void expectVisible(const Words& w);
  void expectExists(const Words& w);
  void expectNear(const Words& w);
  void expectScale(const Words& w);
  void expectLog(const Words& w);
  void expectSound(const Words& w);
  void expectHeard(const Words& w);
  void expectUrl(const Words& w);
  void expectState(const Words& w);
  void expectFrame(const Words& w);
  void expectHole(const Words& w);
  void expectReachable(const Words& w);
  void expectPicture(const Words& w);
  void expectCollider(const Words& w);
  void expectCount(const Words& w);
  void expectParent(const Words& w);
  void expectScroll(const Words& w);
  void expectAd(const Words& w);
  void expectNudge(const Words& w);
  void expectNonudge(const Words& w);
  void expectPref(const Words& w);
  void expectQuit(const Words& w);
  void flushLog();
  static float inSeconds(const std::vector<std::string>& w, size_t at, float fallback);
  void adPolicy(const std::vector<std::string>& w);

  const PlaytestOptions& opts_;
  std::ostream& out_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<HeadlessAudio> audio_;
  std::unique_ptr<EchoedAudio> echoed_;
  std::unique_ptr<PreferencesFile> filePrefs_;
  MemoryPreferences memoryPrefs_;
  RecordingLinks links_;
  HeadlessWindow window_;
  size_t printed_ = 0, errorCursor_ = 0, logCursor_ = 0, urlCursor_ = 0;
  std::map<std::string, size_t> soundCursor_;
  std::vector<std::string> allowed_;
  std::vector<std::string> prefsWarnings_;
  float px_ = 0, py_ = 0;
  bool held_ = false;
  double simulated_ = 0;
  // Every full-screen request shows unless a script asks for a policy, so a script can
  // close the card after each routed change.
  AdPolicy adPolicy_;
  std::pair<int, int> screen_{1920, 1080};
};

}  // namespace tc::playtest
