#include "game/playtest.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <tuple>
#include <utility>

#include "frame/game_manager.h"
#include "frame/scene_table.h"
#include "game/memory_preferences.h"
#include "platform/core/echoed_audio.h"
#include "platform/core/engine.h"
#include "platform/core/headless_audio.h"
#include "platform/core/preferences_file.h"

namespace tc {

bool splitPlaytestLine(const std::string& line, std::vector<std::string>& words,
                       std::string& error) {
  words.clear();
  std::string cur;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      quoted = true;
      inWord = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(cur);
      cur.clear();
      inWord = false;
      continue;
    }
    cur += c;
    inWord = true;
  }
  if (quoted) {
    error = "unterminated quote";
    return false;
  }
  if (inWord) words.push_back(cur);
  return true;
}

namespace {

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

float number(const std::string& s) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    if (used == s.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  throw Failure{"\"" + s + "\" is not a number"};
}

int integer(const std::string& s) {
  try {
    size_t used = 0;
    long long v = std::stoll(s, &used);
    if (used == s.size() && v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
  } catch (const std::exception&) {
  }
  throw Failure{"\"" + s + "\" is not a whole number"};
}

bool onOff(const std::string& s) {
  if (s == "on" || s == "true") return true;
  if (s == "off" || s == "false") return false;
  throw Failure{"expected on or off, got \"" + s + "\""};
}

std::string fmt(float v) {
  std::ostringstream o;
  o.precision(3);
  o << std::fixed << v;
  return o.str();
}

class Driver {
 public:
  Driver(const PlaytestOptions& o, std::ostream& out) : opts_(o), out_(out) {}
  ~Driver() {
    engine_.reset();  // before the services it points at
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  void run(const std::vector<std::string>& w);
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
  void expect(const std::vector<std::string>& w);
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

void Driver::setScreen(int width, int height) const {
  const float ppu = kPixelsPerUnit * std::min(width / 1920.0f, height / 1080.0f);
  eng().setView(width / ppu / 2, height / ppu / 2);
}

std::pair<int, int> Driver::screenSize(const std::string& w, const std::string& h) {
  const float fw = number(w), fh = number(h);
  if (!(fw >= 16 && fw <= 8192 && fh >= 16 && fh <= 8192))
    throw Failure{"a screen is 16 to 8192 pixels each way"};
  return {static_cast<int>(fw), static_cast<int>(fh)};
}

void Driver::adPolicy(const std::vector<std::string>& w) {
  if (w.size() == 3 && w[2] == "default") {
    adPolicy_ = AdPolicy::fromBuild();
  } else if (w.size() == 3 && w[2] == "off") {
    adPolicy_ = {};
  } else if (w.size() == 4) {
    adPolicy_ = {number(w[2]) * 60.0, number(w[3]) * 60.0};
  } else {
    throw Failure{"usage: ad policy default|off|FIRST_MINUTES EVERY_MINUTES"};
  }
  // The session clock runs from `start`; the policy applies from now on.
  if (engine_) engine_->overlay().setPolicy(adPolicy_);
}

void Driver::start(const std::string& scene) {
  engine_.reset();
  echoed_.reset();
  GameManager::reset();
  links_.opened.clear();
  window_ = HeadlessWindow{};
  prefsWarnings_.clear();
  audio_ = std::make_unique<HeadlessAudio>(HeadlessAudio::fromFile(
      opts_.contentRoot + "/sounds/sounds.json",
      [this](const std::string& w) { out_ << "    | audio: " << w << "\n"; }));
  Preferences* prefs = &memoryPrefs_;
  if (!opts_.dataDir.empty()) {
    // A fresh launch reads the file again.
    // The file warns for as long as it lives, long after this call: a failed save goes to
    // the engine's log, a warning from before the engine exists waits for it.
    filePrefs_ = std::make_unique<PreferencesFile>(opts_.dataDir, [this](std::string w) {
      if (engine_) {
        engine_->log(w);
      } else {
        prefsWarnings_.push_back(std::move(w));
      }
    });
    prefs = filePrefs_.get();
  }
  EngineConfig c;
  c.contentRoot = opts_.contentRoot;
  c.buildOrder = sceneBuildOrder();
  AudioService* audio = audio_.get();
  if (opts_.speakers) {
    echoed_ = std::make_unique<EchoedAudio>(*audio_, *opts_.speakers);
    audio = echoed_.get();
  }
  c.services = Services{audio, &links_, prefs, &window_};
  c.echoLog = false;
  c.adPolicy = adPolicy_;
  c.picturesReady = opts_.picturesReady;
  engine_ = std::make_unique<Engine>(std::move(c));
  setScreen(screen_.first, screen_.second);
  for (const auto& w : prefsWarnings_) engine_->log(w);
  printed_ = errorCursor_ = logCursor_ = urlCursor_ = 0;
  soundCursor_.clear();
  px_ = py_ = 0;
  held_ = false;
  if (!engine_->loadNow(scene)) {
    flushLog();
    throw Failure{"scene \"" + scene + "\" did not load"};
  }
}

void Driver::flushLog() {
  if (!engine_) return;
  const auto& lines = engine_->logLines();
  for (; printed_ < lines.size(); ++printed_) out_ << "    | " << lines[printed_].text << "\n";
}

void Driver::checkErrors() {
  if (!engine_) return;
  flushLog();
  const auto& lines = engine_->logLines();
  for (; errorCursor_ < lines.size(); ++errorCursor_) {
    const std::string& t = lines[errorCursor_].text;
    if (t.rfind("error: ", 0) != 0) continue;
    bool ok = false;
    for (const auto& a : allowed_) ok = ok || t.find(a) != std::string::npos;
    if (!ok) {
      ++errorCursor_;
      throw Failure{"the engine reported " + t};
    }
  }
}

void Driver::steps(int n) {
  Engine& e = eng();
  for (int i = 0; i < n; ++i) {
    const long long before = e.frame();
    e.step();
    if (e.loadWaiting() && e.frame() == before) {
      --i;  // a load waiting for its pictures: simulated time stands still meanwhile
    } else {
      simulated_ += kStep;
      checkErrors();
    }
    if (opts_.frame && !opts_.frame(e, px_, py_, held_)) throw Failure{"the window was closed"};
  }
}

GameObject& Driver::object(const std::string& name) const {
  GameObject* o = eng().find(name);
  if (!o) {
    GameObject* any = eng().findAny(name);
    throw Failure{"no active object \"" + name + "\"" +
                  (any ? " (it exists but is inactive)" : "")};
  }
  return *o;
}

void Driver::target(const std::string& name, float& x, float& y) const {
  GameObject& o = object(name);
  if (!eng().pressPoint(o, x, y)) {
    Vec3 p = o.worldPos();
    x = p.x;
    y = p.y;
  }
}

void Driver::reachable(const std::string& name, float x, float y) const {
  // A child can only touch what is on the screen.
  const Vec3 v = eng().worldToView(x, y);
  if (std::fabs(v.x) > eng().viewHalfWidth() + 0.005f || std::fabs(v.y) > eng().viewHalfHeight())
    throw Failure{"\"" + name + "\" is off screen at " + fmt(x) + " " + fmt(y)};
}

float Driver::inSeconds(const std::vector<std::string>& w, size_t at, float fallback) {
  if (w.size() == at) return fallback;
  if (w.size() == at + 2 && w[at] == "in") return number(w[at + 1]);
  throw Failure{"expected `in SECONDS` at the end"};
}

void Driver::down(float x, float y) {
  px_ = x;
  py_ = y;
  held_ = true;
  const Vec3 v = eng().worldToView(x, y);
  eng().pointerDown(v.x, v.y);
  frame();
}

void Driver::up() {
  held_ = false;
  const Vec3 v = eng().worldToView(px_, py_);
  eng().pointerUp(v.x, v.y);
  frame();
}

void Driver::movePointer(float x, float y, float seconds) {
  int n = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  float sx = px_, sy = py_;
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    px_ = sx + (x - sx) * t;
    py_ = sy + (y - sy) * t;
    const Vec3 v = eng().worldToView(px_, py_);
    eng().pointerMove(v.x, v.y);
    frame();
  }
}

void Driver::run(const std::vector<std::string>& w) {
  const std::string& c = w[0];
  if (c == "start") {
    need(w, 2, "start SCENE");
    start(w[1]);
  } else if (c == "wait") {
    need(w, 2, "wait SECONDS");
    const float s = number(w[1]);
    if (s < 0 || s > kMaxWait)
      throw Failure{"wait " + w[1] + ": seconds must be 0.." + std::to_string(kMaxWaitWhole)};
    steps(static_cast<int>(std::lround(s / kStep)));
  } else if (c == "frames") {
    need(w, 2, "frames N");
    const int n = integer(w[1]);
    if (n < 0 || n > kMaxFrames)
      throw Failure{"frames " + w[1] + ": must be 0.." + std::to_string(kMaxFrames)};
    steps(n);
  } else if (c == "tap") {
    need(w, 2, "tap NAME");
    float x = 0, y = 0;
    GameObject& o = object(w[1]);
    if (!eng().pressPoint(o, x, y)) throw Failure{"\"" + w[1] + "\" has nothing to tap"};
    reachable(w[1], x, y);
    down(x, y);
    up();
  } else if (c == "press") {
    need(w, 2, "press NAME");
    float x = 0, y = 0;
    target(w[1], x, y);
    reachable(w[1], x, y);
    down(x, y);
  } else if (c == "release") {
    need(w, 1, "release");
    up();
  } else if (c == "move") {
    if (w.size() < 2) throw Failure{"usage: move NAME [in S]"};
    float x = 0, y = 0;
    target(w[1], x, y);
    movePointer(x, y, inSeconds(w, 2, 0.5f));
  } else if (c == "drag") {
    if (w.size() < 4 || w[2] != "to")
      throw Failure{"usage: drag NAME to NAME [in S] | drag NAME to X Y [in S]"};
    float fx = 0, fy = 0, tx = 0, ty = 0;
    target(w[1], fx, fy);
    size_t rest = 4;
    bool point = w.size() >= 5 && w[4] != "in";
    if (point) {
      tx = number(w[3]);
      ty = number(w[4]);
      rest = 5;
    } else {
      target(w[3], tx, ty);
    }
    float s = inSeconds(w, rest, 0.5f);
    reachable(w[1], fx, fy);
    down(fx, fy);
    movePointer(tx, ty, s);
    up();
  } else if (c == "pointer") {
    if (w.size() != 4 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
      throw Failure{"usage: pointer down|move|up X Y"};
    float x = number(w[2]), y = number(w[3]);
    if (w[1] == "down") {
      down(x, y);
    } else if (w[1] == "move") {
      px_ = x;
      py_ = y;
      const Vec3 v = eng().worldToView(x, y);
      eng().pointerMove(v.x, v.y);
      frame();
    } else {
      px_ = x;
      py_ = y;
      up();
    }
  } else if (c == "back") {
    need(w, 1, "back");
    eng().backKey(true);
    frame();
    eng().backKey(false);
    frame();
  } else if (c == "gate") {
    need(w, 2, "gate pass|cancel");
    if (!eng().overlay().gateOpen()) throw Failure{"the grown-up check is not showing"};
    if (w[1] == "pass") {
      eng().overlay().gatePass();
    } else if (w[1] == "cancel") {
      eng().overlay().gateCancel();
    } else {
      throw Failure{"usage: gate pass|cancel"};
    }
    frame();
  } else if (c == "ad" && w.size() >= 2 && w[1] == "policy") {
    adPolicy(w);
  } else if (c == "ad" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
    // Answered as a child would: a press on the card's play or cross button.
    if (!eng().overlay().questionOpen())
      throw Failure{"the watch-to-unlock question is not showing"};
    down(w[1] == "yes" ? Overlay::kYesX : Overlay::kNoX, Overlay::kAnswerY);
    up();
  } else if (c == "ad") {
    need(w, 2, "ad close | ad yes|no | ad policy default|off|FIRST EVERY");
    if (w[1] != "close") throw Failure{"usage: ad close | ad yes|no | ad policy ..."};
    Overlay& ov = eng().overlay();
    if (ov.rewardedOpen() || ov.questionOpen()) {
      ov.closeRewardEarly();
    } else if (ov.interstitialOpen()) {
      ov.closeCards();
    } else {
      throw Failure{"no advertisement is showing"};
    }
    frame();
  } else if (c == "app") {
    need(w, 2, "app background|foreground");
    if (w[1] == "background") {
      eng().pause();
    } else if (w[1] == "foreground") {
      eng().resume();
    } else {
      throw Failure{"usage: app background|foreground"};
    }
    frame();
  } else if (c == "touch2") {
    need(w, 2, "touch2 down|up");
    eng().secondTouch(w[1] == "down");
    frame();
  } else if (c == "allow") {
    if (w.size() != 3 || w[1] != "error") throw Failure{"usage: allow error \"TEXT\""};
    allowed_.push_back(w[2]);
  } else if (c == "expect") {
    expect(w);
  } else if (c == "screenshot") {
    if (w.size() != 2 && w.size() != 4) throw Failure{"usage: screenshot FILE.png [WIDTH HEIGHT]"};
    auto [width, height] = screen_;
    if (w.size() == 4) std::tie(width, height) = screenSize(w[2], w[3]);
    if (!opts_.screenshot) throw Failure{"screenshots are not available here"};
    // A picture of another shape shows the scene as that screen would, then the run goes on
    // on its own screen.
    setScreen(width, height);
    std::string err;
    const bool saved = opts_.screenshot(eng().drawList(), w[1], width, height, &err);
    setScreen(screen_.first, screen_.second);
    if (!saved) throw Failure{"screenshot: " + err};
  } else if (c == "screen") {
    need(w, 3, "screen WIDTH HEIGHT");
    screen_ = screenSize(w[1], w[2]);
    setScreen(screen_.first, screen_.second);
  } else {
    throw Failure{"unknown command \"" + c + "\""};
  }
}

void Driver::expect(const std::vector<std::string>& w) {
  if (w.size() < 2) throw Failure{"usage: expect WHAT ..."};
  const std::string& k = w[1];
  Engine& e = eng();
  auto sawFloat = [](float v) { return fmt(v); };
  if (k == "scene") {
    std::string now = e.scene() ? e.scene()->name : "(none)";
    if (w.size() == 4 && w[2] == "not") {
      if (now == w[3]) throw Failure{"the scene is still \"" + now + "\""};
      return;
    }
    need(w, 3, "expect scene NAME | expect scene not NAME");
    if (now != w[2]) throw Failure{"the scene is \"" + now + "\""};
  } else if (k == "visible" || k == "hidden") {
    need(w, 3, "expect visible|hidden NAME");
    GameObject* o = e.find(w[2]);
    bool shown = o && (!o->sprite || (o->sprite->visible && o->sprite->tint.a > 0.01f));
    if (shown != (k == "visible"))
      throw Failure{"\"" + w[2] + "\" is " +
                    (o ? (shown ? "visible" : "hidden") : std::string("not active"))};
  } else if (k == "exists" || k == "gone") {
    need(w, 3, "expect exists|gone NAME");
    bool here = e.find(w[2]) != nullptr;
    if (here != (k == "exists"))
      throw Failure{"\"" + w[2] + "\" " + (here ? "is still there" : "is not there")};
  } else if (k == "near") {
    if (w.size() != 5 && w.size() != 6) throw Failure{"usage: expect near NAME X Y [TOL]"};
    Vec3 p = object(w[2]).worldPos();
    float tol = w.size() == 6 ? number(w[5]) : 0.05f;
    if (std::fabs(p.x - number(w[3])) > tol || std::fabs(p.y - number(w[4])) > tol)
      throw Failure{"\"" + w[2] + "\" is at " + sawFloat(p.x) + " " + sawFloat(p.y)};
  } else if (k == "scale") {
    if (w.size() != 5 && w.size() != 6) throw Failure{"usage: expect scale NAME X Y [TOL]"};
    Vec3 s = object(w[2]).worldScale();
    float tol = w.size() == 6 ? number(w[5]) : 0.05f;
    if (std::fabs(s.x - number(w[3])) > tol || std::fabs(s.y - number(w[4])) > tol)
      throw Failure{"\"" + w[2] + "\" has scale " + sawFloat(s.x) + " " + sawFloat(s.y)};
  } else if (k == "log" || k == "nolog") {
    need(w, 3, "expect log|nolog \"TEXT\"");
    const auto& lines = e.logLines();
    size_t found = lines.size();
    for (size_t i = logCursor_; i < lines.size(); ++i)
      if (lines[i].text == w[2]) {
        found = i;
        break;
      }
    if (k == "log") {
      if (found == lines.size()) throw Failure{"no such log line since the last `expect log`"};
      logCursor_ = found + 1;
    } else if (found != lines.size()) {
      throw Failure{"the line was written"};
    }
  } else if (k == "sound" || k == "nosound") {
    need(w, 3, "expect sound|nosound NAME");
    const auto& s = e.soundsStarted();
    size_t& cur = soundCursor_[w[2]];
    size_t found = s.size();
    for (size_t i = cur; i < s.size(); ++i)
      if (s[i].text == w[2]) {
        found = i;
        break;
      }
    if (k == "sound") {
      if (found == s.size()) throw Failure{"sound \"" + w[2] + "\" has not started"};
      cur = found + 1;
    } else if (found != s.size()) {
      throw Failure{"sound \"" + w[2] + "\" started"};
    }
  } else if (k == "heard" || k == "silent") {
    need(w, 3, "expect heard|silent NAME");
    GameObject& o = object(w[2]);
    const float v = e.heardVolume(o);
    const bool heard = v > 0.001f;
    if (heard != (k == "heard")) {
      throw Failure{"\"" + w[2] + "\" is " +
                    (heard                 ? "heard at volume " + fmt(v)
                     : e.isSoundPlaying(o) ? std::string("playing silently")
                                           : std::string("not playing"))};
    }
  } else if (k == "url") {
    need(w, 3, "expect url KIND");
    const auto& u = e.urls();
    size_t found = u.size();
    for (size_t i = urlCursor_; i < u.size(); ++i)
      if (u[i].text == w[2]) {
        found = i;
        break;
      }
    if (found == u.size()) {
      std::string seen;
      for (size_t i = urlCursor_; i < u.size(); ++i) seen += " " + u[i].text;
      throw Failure{"no " + w[2] + " link was requested" +
                    (seen.empty() ? std::string() : " (saw:" + seen + ")")};
    }
    urlCursor_ = found + 1;
  } else if (k == "state") {
    need(w, 4, "expect state FIELD VALUE");
    auto v = GameManager::Instance().field(w[2]);
    if (!v) throw Failure{"the game state has no field \"" + w[2] + "\""};
    if (*v != w[3]) throw Failure{w[2] + " is \"" + *v + "\""};
  } else if (k == "frame") {
    need(w, 4, "expect frame NAME FRAME");
    GameObject& o = object(w[2]);
    if (!o.sprite || !o.sprite->atlas) throw Failure{"\"" + w[2] + "\" shows no atlas frame"};
    if (o.sprite->frame != w[3])
      throw Failure{"\"" + w[2] + "\" shows \"" + o.sprite->frame + "\""};
  } else if (k == "hole") {
    need(w, 4, "expect hole X Y");
    if (!opts_.light) throw Failure{"nothing here can draw the dish to look"};
    const Vec3 v = e.worldToView(number(w[2]), number(w[3]));
    const std::string why = holeAt(e.drawList(), v.x, v.y, opts_.light);
    if (!why.empty()) throw Failure{"no bite hole at " + w[2] + " " + w[3] + ": " + why};
  } else if (k == "reachable" || k == "unreachable") {
    need(w, 3, "expect reachable|unreachable NAME");
    // Reachable: on screen, and a press at its point lands on it.
    GameObject* o = e.find(w[2]);
    float x = 0, y = 0;
    bool onScreen = o && e.pressPoint(*o, x, y);
    if (onScreen) {
      const Vec3 v = e.worldToView(x, y);
      onScreen =
          std::fabs(v.x) <= e.viewHalfWidth() + 0.005f && std::fabs(v.y) <= e.viewHalfHeight();
    }
    bool reach = onScreen && e.hitTest(x, y) == o;
    if (reach != (k == "reachable")) {
      std::string why = !o          ? "is not active"
                        : !onScreen ? "is off screen"
                        : reach     ? "takes a press"
                                    : "does not take a press there";
      throw Failure{"\"" + w[2] + "\" " + why};
    }
  } else if (k == "picture") {
    need(w, 4, "expect picture NAME PICTURE");
    GameObject& o = object(w[2]);
    if (!o.sprite) throw Failure{"\"" + w[2] + "\" has no sprite"};
    if (o.sprite->image() != w[3])
      throw Failure{"\"" + w[2] + "\" shows \"" + o.sprite->image() + "\""};
  } else if (k == "collider" || k == "button") {
    need(w, 4, "expect collider|button NAME on|off");
    GameObject& o = object(w[2]);
    bool want = onOff(w[3]);
    bool on =
        k == "collider" ? (o.collider && o.collider->enabled) : (o.button && o.button->enabled);
    if (on != want) throw Failure{"the " + k + " of \"" + w[2] + "\" is " + (on ? "on" : "off")};
  } else if (k == "count") {
    need(w, 4, "expect count NAME N");
    int n = 0;
    for (GameObject* o : e.findAll(w[2]))
      if (o->activeInHierarchy() && !o->destroyed) ++n;
    if (n != integer(w[3]))
      throw Failure{"there are " + std::to_string(n) + " of \"" + w[2] + "\""};
  } else if (k == "parent") {
    need(w, 4, "expect parent NAME PARENT");
    GameObject& o = object(w[2]);
    std::string p = o.parent ? o.parent->name : "none";
    if (p != w[3]) throw Failure{"the parent of \"" + w[2] + "\" is \"" + p + "\""};
  } else if (k == "scroll") {
    need(w, 4, "expect scroll NAME X");
    GameObject& o = object(w[2]);
    if (!o.scroll) throw Failure{"\"" + w[2] + "\" is not a scroll list"};
    if (std::fabs(o.scroll->posX - number(w[3])) > 0.001f)
      throw Failure{"\"" + w[2] + "\" is scrolled to " + sawFloat(o.scroll->posX)};
  } else if (k == "ad" || k == "noad") {
    need(w, 3, "expect ad|noad interstitial|banner|rewarded|question|declined");
    bool seen = false;
    for (const auto& ev : e.overlay().events()) seen = seen || ev.rfind(w[2], 0) == 0;
    if (k == "ad" && !seen) throw Failure{"no " + w[2] + " advertisement was shown"};
    if (k == "noad" && seen) throw Failure{"a " + w[2] + " advertisement was shown"};
  } else if (k == "nudge") {
    need(w, 3, "expect nudge NAME");
    const std::string now = e.nudge().target();
    if (now != w[2])
      throw Failure{now.empty() ? "no nudge is showing" : "the nudge points at \"" + now + "\""};
  } else if (k == "nonudge") {
    need(w, 2, "expect nonudge");
    if (e.nudge().showing()) throw Failure{"the nudge points at \"" + e.nudge().target() + "\""};
  } else if (k == "pref") {
    need(w, 4, "expect pref KEY VALUE");
    int v = e.prefs() ? e.prefs()->getInt(w[2], 0) : 0;
    if (v != integer(w[3])) throw Failure{w[2] + " is " + std::to_string(v)};
  } else if (k == "quit") {
    need(w, 2, "expect quit");
    if (!window_.quitRequested && !e.quitRequested()) throw Failure{"the game did not quit"};
  } else {
    throw Failure{"unknown expectation \"" + k + "\""};
  }
}

}  // namespace

struct PlaytestSession::State {
  State(PlaytestOptions o, std::ostream& out) : options(std::move(o)), driver(options, out) {}
  PlaytestOptions options;
  Driver driver;
};

PlaytestSession::PlaytestSession(PlaytestOptions options, std::ostream& out)
    : state_(std::make_unique<State>(std::move(options), out)) {}

PlaytestSession::~PlaytestSession() = default;

PlaytestSession::Result PlaytestSession::run(const std::string& line, std::string& failure) {
  std::vector<std::string> words;
  if (!splitPlaytestLine(line, words, failure)) return Result::Failed;
  if (words.empty()) return Result::Empty;
  try {
    state_->driver.run(words);
    state_->driver.checkErrors();
  } catch (const Failure& f) {
    failure = f.what;
    return Result::Failed;
  }
  return Result::Passed;
}

Engine* PlaytestSession::engine() const {
  return state_->driver.engineOrNull();
}

double PlaytestSession::simulated() const {
  return state_->driver.simulated();
}

int runPlaytest(const std::string& scriptText, const std::string& scriptName,
                const PlaytestOptions& options, std::ostream& out) {
  PlaytestSession session(options, out);
  std::istringstream in(scriptText);
  std::string line;
  int number = 0, commands = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> words;
    std::string error;
    if (!splitPlaytestLine(line, words, error)) {
      out << "FAIL " << scriptName << ":" << number << ": " << line << "\n  " << error << "\n";
      return 1;
    }
    if (words.empty()) continue;
    ++commands;
    out << "  " << number << ": " << line << "\n";
    if (session.run(line, error) == PlaytestSession::Result::Failed) {
      out << "FAIL " << scriptName << ":" << number << ": " << line << "\n  " << error << "\n";
      return 1;
    }
  }
  if (commands == 0) {
    // An empty script (or a folder read as one) tests nothing: that is no pass.
    out << "FAIL " << scriptName << ": no commands\n";
    return 1;
  }
  out << "PASS " << scriptName << " (" << commands << " commands, "
      << fmt(static_cast<float>(session.simulated())) << " s simulated)\n";
  return 0;
}

int runPlaytestFile(const std::string& path, const PlaytestOptions& options, std::ostream& out) {
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, ec)) in.open(path);
  if (!in.is_open()) {
    out << "FAIL " << path << ": cannot read the file\n";
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return runPlaytest(ss.str(), path, options, out);
}

}  // namespace tc
