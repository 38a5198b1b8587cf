/*
 * Carries out playtest commands on an engine with headless services. run finds the handler by the
 * first word, and the handlers share helpers that look up objects, move one pointer and step time.
 * start replaces the engine and must come before commands that act on the game. The pointer is
 * kept in world units between commands, so a release or move continues from where the last one
 * ended. Bad arguments and unmet conditions are thrown as Failure for the session to report.
 */
#include "game/playtest_driver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

#include "frame/game_manager.h"
#include "frame/scene_table.h"

namespace tc::playtest {

// The whole word must be used up: in "12px" only 2 of 4 characters are, so it is refused. "nan"
// and "inf" do parse, and the finite test turns them away; the catch covers text that is no number
// or out of range.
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
    // Read wider than an int so that 3000000000 is caught by the range test. "3.5" stops after one
    // character and is refused.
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

void Driver::setScreen(int width, int height) const {
  // The smaller ratio wins, so the whole 1920x1080 area stays in view and a screen of another
  // shape sees more on one side. 960x540 scales by 0.5 and shows the same view; 2400x1080 scales
  // by 1 and shows 1200 pixels to each side of the middle instead of 960.
  const float ppu = kPixelsPerUnit * std::min(width / 1920.0f, height / 1080.0f);
  eng().setView(width / ppu / 2, height / ppu / 2);
}

std::pair<int, int> Driver::screenSize(const std::string& w, const std::string& h) {
  const float fw = number(w), fh = number(h);
  // The range is tested before the casts, which then drop any fraction: 100.7 becomes 100.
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
    // Given in minutes and kept in seconds: "2 5" becomes 120 and 300. Before the first start the
    // policy is only stored, and start hands it to the engine.
    adPolicy_ = {number(w[2]) * 60.0, number(w[3]) * 60.0};
  } else {
    throw Failure{"usage: ad policy default|off|FIRST_MINUTES EVERY_MINUTES"};
  }
  // The session clock runs from `start`; the policy applies from now on.
  if (engine_) engine_->overlay().setPolicy(adPolicy_);
}

void Driver::start(const std::string& scene) {
  // The engine goes first because it was given pointers to the services replaced below. The echo
  // goes before audio_ is replaced, since it was built on it.
  engine_.reset();
  echoed_.reset();
  GameManager::reset();
  links_.opened.clear();
  window_ = HeadlessWindow{};
  prefsWarnings_.clear();
  audio_ = std::make_unique<HeadlessAudio>(HeadlessAudio::fromFile(
      opts_.contentRoot + "/sounds/sounds.json",
      [this](const std::string& w) { out_ << "    | audio: " << w << "\n"; }));
  // The preferences in memory are not cleared, so a second start in the same run finds what the
  // first one saved, as a relaunch would.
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
  // Warnings from opening the file or building the engine were held back until now; later ones go
  // straight to the log, since engine_ is set.
  for (const auto& w : prefsWarnings_) engine_->log(w);
  // The new engine has a new log, so positions kept from the old one would skip its first lines.
  // The simulated time is not reset: it adds up over all starts.
  printed_ = errorCursor_ = logCursor_ = urlCursor_ = 0;
  soundCursor_.clear();
  px_ = py_ = 0;
  held_ = false;
  if (!engine_->loadNow(scene)) {
    // Printed here because the throw skips the session's checkErrors call, and the log may tell
    // why the load failed.
    flushLog();
    throw Failure{"scene \"" + scene + "\" did not load"};
  }
}

void Driver::flushLog() {
  // printed_ moves apart from errorCursor_, so printing a line does not mark it as checked.
  if (!engine_) return;
  const auto& lines = engine_->logLines();
  for (; printed_ < lines.size(); ++printed_) out_ << "    | " << lines[printed_].text << "\n";
}

void Driver::checkErrors() {
  if (!engine_) return;
  // Printed first, so that the log stands above the failure it explains.
  flushLog();
  const auto& lines = engine_->logLines();
  for (; errorCursor_ < lines.size(); ++errorCursor_) {
    const std::string& t = lines[errorCursor_].text;
    if (t.rfind("error: ", 0) != 0) continue;
    bool ok = false;
    for (const auto& a : allowed_) ok = ok || t.find(a) != std::string::npos;
    if (!ok) {
      // Steps past the error before throwing; otherwise the next check in the same session would
      // report it again.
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
    // A waiting step does not count towards n: steps(3) with two waiting steps calls step() five
    // times and adds three steps of simulated time.
    if (e.loadWaiting() && e.frame() == before) {
      --i;  // a load waiting for its pictures: simulated time stands still meanwhile
    } else {
      simulated_ += kStep;
      checkErrors();
    }
    // Also called on waiting steps, so a window keeps showing the scene and can still be closed
    // during a load.
    if (opts_.frame && !opts_.frame(e, px_, py_, held_)) throw Failure{"the window was closed"};
  }
}

GameObject& Driver::object(const std::string& name) const {
  GameObject* o = eng().find(name);
  if (!o) {
    // Looked up only to word the failure: an inactive object is still refused.
    GameObject* any = eng().findAny(name);
    throw Failure{"no active object \"" + name + "\"" +
                  (any ? " (it exists but is inactive)" : "")};
  }
  return *o;
}

void Driver::target(const std::string& name, float& x, float& y) const {
  GameObject& o = object(name);
  // Falls back to the object's position, so that things that cannot be pressed can still be the
  // goal of a move or drag.
  if (!eng().pressPoint(o, x, y)) {
    Vec3 p = o.worldPos();
    x = p.x;
    y = p.y;
  }
}

void Driver::reachable(const std::string& name, float x, float y) const {
  // A child can only touch what is on the screen.
  const Vec3 v = eng().worldToView(x, y);
  // View coordinates have their zero in the middle, hence the absolute values. The sides allow
  // 0.005 beyond the edge: with a half width of 9.6, 9.604 passes and 9.61 fails.
  if (std::fabs(v.x) > eng().viewHalfWidth() + 0.005f || std::fabs(v.y) > eng().viewHalfHeight())
    throw Failure{"\"" + name + "\" is off screen at " + fmt(x) + " " + fmt(y)};
}

float Driver::inSeconds(const std::vector<std::string>& w, size_t at, float fallback) {
  // `at` is where the optional part may begin. For a move it is 2: two words give the fallback,
  // four with "in" give the number in the last. Other endings fail, so stray words are not
  // ignored.
  if (w.size() == at) return fallback;
  if (w.size() == at + 2 && w[at] == "in") return number(w[at + 1]);
  throw Failure{"expected `in SECONDS` at the end"};
}

void Driver::down(float x, float y) {
  // Stored before the frame runs, because the frame callback is shown this position and the held
  // state.
  px_ = x;
  py_ = y;
  held_ = true;
  const Vec3 v = eng().worldToView(x, y);
  eng().pointerDown(v.x, v.y);
  frame();
}

void Driver::up() {
  held_ = false;
  // Releases at the stored position, converted afresh, since the view may have moved since the
  // press.
  const Vec3 v = eng().worldToView(px_, py_);
  eng().pointerUp(v.x, v.y);
  frame();
}

void Driver::movePointer(float x, float y, float seconds) {
  // At least one move is made, even for zero seconds, so the pointer still arrives.
  int n = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  // The start is copied because px_ and py_ change in the loop. With 4 steps from 0 to 8 the
  // pointer passes 2, 4, 6 and 8.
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

void Driver::run(const Words& w) {
  // The commands of docs/playtest.md by name.
  static const std::map<std::string, void (Driver::*)(const Words&), std::less<>> kCommands = {
      {"start", &Driver::doStart},
      {"wait", &Driver::doWait},
      {"frames", &Driver::doFrames},
      {"tap", &Driver::doTap},
      {"press", &Driver::doPress},
      {"release", &Driver::doRelease},
      {"move", &Driver::doMove},
      {"drag", &Driver::doDrag},
      {"pointer", &Driver::doPointer},
      {"back", &Driver::doBack},
      {"gate", &Driver::doGate},
      {"ad", &Driver::doAd},
      {"app", &Driver::doApp},
      {"touch2", &Driver::doTouch2},
      {"allow", &Driver::doAllow},
      {"expect", &Driver::doExpect},
      {"screenshot", &Driver::doScreenshot},
      {"screen", &Driver::doScreen},
  };
  // Needs at least one word; the session returns Empty for a blank line before it gets here. Each
  // handler checks its own arguments.
  auto it = kCommands.find(w[0]);
  if (it == kCommands.end()) throw Failure{"unknown command \"" + w[0] + "\""};
  (this->*it->second)(w);
}

}  // namespace tc::playtest
