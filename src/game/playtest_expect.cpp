// The playtest expectations: what a script checks of the game, one handler each.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

#include "frame/game_manager.h"
#include "frame/scene_table.h"
#include "game/playtest_driver.h"

namespace tc::playtest {

// Takes the whole line split into words: w[1] picks the handler and w[2] is its first argument.
// Handlers get the same list, so their word counts include both leading words: "expect near Pot 1
// 2" is five. A handler returns quietly when the check holds and throws Failure when it does not.
void Driver::expect(const Words& w) {
  if (w.size() < 2) throw Failure{"usage: expect WHAT ..."};
  eng();  // every expectation needs a started scene
  // Opposite words such as visible and hidden share a handler, which reads w[1] again to learn
  // which one was asked. A new expectation needs an entry here as well as its method.
  static const std::map<std::string, void (Driver::*)(const Words&), std::less<>> kExpectations = {
      {"scene", &Driver::expectScene},
      {"visible", &Driver::expectVisible},
      {"hidden", &Driver::expectVisible},
      {"exists", &Driver::expectExists},
      {"gone", &Driver::expectExists},
      {"near", &Driver::expectNear},
      {"scale", &Driver::expectScale},
      {"log", &Driver::expectLog},
      {"nolog", &Driver::expectLog},
      {"sound", &Driver::expectSound},
      {"nosound", &Driver::expectSound},
      {"heard", &Driver::expectHeard},
      {"silent", &Driver::expectHeard},
      {"url", &Driver::expectUrl},
      {"state", &Driver::expectState},
      {"frame", &Driver::expectFrame},
      {"hole", &Driver::expectHole},
      {"reachable", &Driver::expectReachable},
      {"unreachable", &Driver::expectReachable},
      {"picture", &Driver::expectPicture},
      {"collider", &Driver::expectCollider},
      {"button", &Driver::expectCollider},
      {"count", &Driver::expectCount},
      {"parent", &Driver::expectParent},
      {"scroll", &Driver::expectScroll},
      {"ad", &Driver::expectAd},
      {"noad", &Driver::expectAd},
      {"nudge", &Driver::expectNudge},
      {"nonudge", &Driver::expectNonudge},
      {"pref", &Driver::expectPref},
      {"quit", &Driver::expectQuit},
  };
  auto it = kExpectations.find(w[1]);
  if (it == kExpectations.end()) throw Failure{"unknown expectation \"" + w[1] + "\""};
  (this->*it->second)(w);
}

void Driver::expectScene(const Words& w) {
  Engine& e = eng();
  std::string now = e.scene() ? e.scene()->name : "(none)";
  // Tested before the word count below, which would reject the four-word form.
  if (w.size() == 4 && w[2] == "not") {
    if (now == w[3]) throw Failure{"the scene is still \"" + now + "\""};
    return;
  }
  need(w, 3, "expect scene NAME | expect scene not NAME");
  if (now != w[2]) throw Failure{"the scene is \"" + now + "\""};
}

// An object that is not found counts as not shown, so it fails "visible" and satisfies "hidden".
void Driver::expectVisible(const Words& w) {
  const std::string& k = w[1];
  Engine& e = eng();
  need(w, 3, "expect visible|hidden NAME");
  GameObject* o = e.find(w[2]);
  // An object without a sprite counts as shown once it is found. With one, the sprite must be
  // switched on and its alpha above 0.01, so a fully faded picture is hidden.
  bool shown = o && (!o->sprite || (o->sprite->visible && o->sprite->tint.a > 0.01f));
  if (shown != (k == "visible"))
    throw Failure{"\"" + w[2] + "\" is " +
                  (o ? (shown ? "visible" : "hidden") : std::string("not active"))};
}

void Driver::expectExists(const Words& w) {
  const std::string& k = w[1];
  Engine& e = eng();
  need(w, 3, "expect exists|gone NAME");
  bool here = e.find(w[2]) != nullptr;
  if (here != (k == "exists"))
    throw Failure{"\"" + w[2] + "\" " + (here ? "is still there" : "is not there")};
}

void Driver::expectNear(const Words& w) {
  auto sawFloat = [](float v) { return fmt(v); };
  if (w.size() != 5 && w.size() != 6) throw Failure{"usage: expect near NAME X Y [TOL]"};
  Vec3 p = object(w[2]).worldPos();
  // The tolerance applies to each axis by itself, and the limit is included. With the default,
  // asking for 1 2 accepts 1.04 2.04 but not 1.06 2.
  float tol = w.size() == 6 ? number(w[5]) : 0.05f;
  if (std::fabs(p.x - number(w[3])) > tol || std::fabs(p.y - number(w[4])) > tol)
    throw Failure{"\"" + w[2] + "\" is at " + sawFloat(p.x) + " " + sawFloat(p.y)};
}

// Sign counts: an x scale of -1 is 2 away from 1, so a mirrored object does not pass for an
// unmirrored one.
void Driver::expectScale(const Words& w) {
  auto sawFloat = [](float v) { return fmt(v); };
  if (w.size() != 5 && w.size() != 6) throw Failure{"usage: expect scale NAME X Y [TOL]"};
  Vec3 s = object(w[2]).worldScale();
  float tol = w.size() == 6 ? number(w[5]) : 0.05f;
  if (std::fabs(s.x - number(w[3])) > tol || std::fabs(s.y - number(w[4])) > tol)
    throw Failure{"\"" + w[2] + "\" has scale " + sawFloat(s.x) + " " + sawFloat(s.y)};
}

// Looks only at lines from logCursor_ on, and the text must match in full. A successful "log"
// moves the cursor past its match, so lines must be expected in the order they were written. With
// lines A, B, C, "expect log B" leaves the cursor at 2; after that "log A" fails and "nolog A"
// passes. "nolog" never moves the cursor.
void Driver::expectLog(const Words& w) {
  const std::string& k = w[1];
  Engine& e = eng();
  need(w, 3, "expect log|nolog \"TEXT\"");
  const auto& lines = e.logLines();
  // The list's size stands for "not found", here and in the sound and url searches.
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
}

void Driver::expectSound(const Words& w) {
  const std::string& k = w[1];
  Engine& e = eng();
  need(w, 3, "expect sound|nosound NAME");
  const auto& s = e.soundsStarted();
  // Each sound name has its own cursor, starting at 0 on first use, so different sounds may be
  // expected in any order. It is a reference: the assignment below updates the map, and each
  // "expect sound" uses up one start of that name.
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
}

void Driver::expectHeard(const Words& w) {
  const std::string& k = w[1];
  Engine& e = eng();
  need(w, 3, "expect heard|silent NAME");
  GameObject& o = object(w[2]);
  const float v = e.heardVolume(o);
  // "silent" covers both a sound playing at no volume and no sound at all; only the failure
  // message tells them apart.
  const bool heard = v > 0.001f;
  if (heard != (k == "heard")) {
    throw Failure{"\"" + w[2] + "\" is " +
                  (heard                 ? "heard at volume " + fmt(v)
                   : e.isSoundPlaying(o) ? std::string("playing silently")
                                         : std::string("not playing"))};
  }
}

// Works like the log search with one cursor for all kinds, so links must be expected in the order
// requested.
void Driver::expectUrl(const Words& w) {
  Engine& e = eng();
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
    // Lists only the requests since the last matched one, the same range the search covered.
    for (size_t i = urlCursor_; i < u.size(); ++i) seen += " " + u[i].text;
    throw Failure{"no " + w[2] + " link was requested" +
                  (seen.empty() ? std::string() : " (saw:" + seen + ")")};
  }
  urlCursor_ = found + 1;
}

void Driver::expectState(const Words& w) {
  need(w, 4, "expect state FIELD VALUE");
  auto v = GameManager::Instance().field(w[2]);
  if (!v) throw Failure{"the game state has no field \"" + w[2] + "\""};
  // Compared as text, so "1" and "1.0" are different values.
  if (*v != w[3]) throw Failure{w[2] + " is \"" + *v + "\""};
}

void Driver::expectFrame(const Words& w) {
  need(w, 4, "expect frame NAME FRAME");
  GameObject& o = object(w[2]);
  if (!o.sprite || !o.sprite->atlas) throw Failure{"\"" + w[2] + "\" shows no atlas frame"};
  if (o.sprite->frame != w[3]) throw Failure{"\"" + w[2] + "\" shows \"" + o.sprite->frame + "\""};
}

void Driver::expectHole(const Words& w) {
  Engine& e = eng();
  need(w, 4, "expect hole X Y");
  // Without a light reader the check fails rather than passing unseen.
  if (!opts_.light) throw Failure{"nothing here can draw the dish to look"};
  const Vec3 v = e.worldToView(number(w[2]), number(w[3]));
  // An empty answer means the hole was found; otherwise it is the reason for the failure. The
  // script's world point is turned into view coordinates first.
  const std::string why = holeAt(e.drawList(), v.x, v.y, opts_.light);
  if (!why.empty()) throw Failure{"no bite hole at " + w[2] + " " + w[3] + ": " + why};
}

void Driver::expectReachable(const Words& w) {
  const std::string& k = w[1];
  Engine& e = eng();
  need(w, 3, "expect reachable|unreachable NAME");
  // Reachable: on screen, and a press at its point lands on it.
  GameObject* o = e.find(w[2]);
  float x = 0, y = 0;
  // The null test must come first, as pressPoint takes the object by dereference. It also fills x
  // and y, which the steps below use.
  bool onScreen = o && e.pressPoint(*o, x, y);
  if (onScreen) {
    const Vec3 v = e.worldToView(x, y);
    // View coordinates are measured from the centre, hence the half sizes. Only the width has a
    // small allowance.
    onScreen = std::fabs(v.x) <= e.viewHalfWidth() + 0.005f && std::fabs(v.y) <= e.viewHalfHeight();
  }
  // The hit must be this very object, so one covered by another at its press point is unreachable.
  bool reach = onScreen && e.hitTest(x, y) == o;
  if (reach != (k == "reachable")) {
    // The order matters: each case assumes the ones before it are ruled out. "takes a press" can
    // come up only when "unreachable" was expected.
    std::string why = !o          ? "is not active"
                      : !onScreen ? "is off screen"
                      : reach     ? "takes a press"
                                  : "does not take a press there";
    throw Failure{"\"" + w[2] + "\" " + why};
  }
}

void Driver::expectPicture(const Words& w) {
  need(w, 4, "expect picture NAME PICTURE");
  GameObject& o = object(w[2]);
  if (!o.sprite) throw Failure{"\"" + w[2] + "\" has no sprite"};
  if (o.sprite->image() != w[3])
    throw Failure{"\"" + w[2] + "\" shows \"" + o.sprite->image() + "\""};
}

void Driver::expectCollider(const Words& w) {
  const std::string& k = w[1];
  need(w, 4, "expect collider|button NAME on|off");
  GameObject& o = object(w[2]);
  bool want = onOff(w[3]);
  // A missing collider or button counts as off, so "off" does not prove that the object has one.
  bool on = k == "collider" ? (o.collider && o.collider->enabled) : (o.button && o.button->enabled);
  if (on != want) throw Failure{"the " + k + " of \"" + w[2] + "\" is " + (on ? "on" : "off")};
}

void Driver::expectCount(const Words& w) {
  Engine& e = eng();
  need(w, 4, "expect count NAME N");
  int n = 0;
  // Objects that are inactive or already marked destroyed are left out, and a count of 0 can be
  // expected.
  for (GameObject* o : e.findAll(w[2]))
    if (o->activeInHierarchy() && !o->destroyed) ++n;
  if (n != integer(w[3])) throw Failure{"there are " + std::to_string(n) + " of \"" + w[2] + "\""};
}

void Driver::expectParent(const Words& w) {
  need(w, 4, "expect parent NAME PARENT");
  GameObject& o = object(w[2]);
  // An object at the top level is expected with the word "none".
  std::string p = o.parent ? o.parent->name : "none";
  if (p != w[3]) throw Failure{"the parent of \"" + w[2] + "\" is \"" + p + "\""};
}

void Driver::expectScroll(const Words& w) {
  auto sawFloat = [](float v) { return fmt(v); };
  need(w, 4, "expect scroll NAME X");
  GameObject& o = object(w[2]);
  if (!o.scroll) throw Failure{"\"" + w[2] + "\" is not a scroll list"};
  // The tolerance is fixed: 0.5005 passes for 0.5, 0.502 does not.
  if (std::fabs(o.scroll->posX - number(w[3])) > 0.001f)
    throw Failure{"\"" + w[2] + "\" is scrolled to " + sawFloat(o.scroll->posX)};
}

void Driver::expectAd(const Words& w) {
  const std::string& k = w[1];
  Engine& e = eng();
  need(w, 3, "expect ad|noad interstitial|banner|rewarded|question|declined");
  bool seen = false;
  // An event matches when it begins with the word, as rfind from position 0 can match only there.
  // There is no cursor: all the events the overlay holds are searched each time, so an earlier
  // match still makes "noad" fail.
  for (const auto& ev : e.overlay().events()) seen = seen || ev.rfind(w[2], 0) == 0;
  if (k == "ad" && !seen) throw Failure{"no " + w[2] + " advertisement was shown"};
  if (k == "noad" && seen) throw Failure{"a " + w[2] + " advertisement was shown"};
}

void Driver::expectNudge(const Words& w) {
  Engine& e = eng();
  need(w, 3, "expect nudge NAME");
  const std::string now = e.nudge().target();
  // An empty target is reported as no nudge showing.
  if (now != w[2])
    throw Failure{now.empty() ? "no nudge is showing" : "the nudge points at \"" + now + "\""};
}

void Driver::expectNonudge(const Words& w) {
  Engine& e = eng();
  need(w, 2, "expect nonudge");
  if (e.nudge().showing()) throw Failure{"the nudge points at \"" + e.nudge().target() + "\""};
}

void Driver::expectPref(const Words& w) {
  Engine& e = eng();
  need(w, 4, "expect pref KEY VALUE");
  // Without a preference store the value reads as 0, so expecting 0 does not prove that anything
  // was saved.
  int v = e.prefs() ? e.prefs()->getInt(w[2], 0) : 0;
  if (v != integer(w[3])) throw Failure{w[2] + " is " + std::to_string(v)};
}

void Driver::expectQuit(const Words& w) {
  Engine& e = eng();
  need(w, 2, "expect quit");
  // A request made through the window control or through the engine is enough; the exit code is
  // not checked.
  if (!window_.quitRequested && !e.quitRequested()) throw Failure{"the game did not quit"};
}

}  // namespace tc::playtest
