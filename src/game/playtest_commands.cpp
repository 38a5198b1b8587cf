// The playtest commands that act: start, wait, touch, keys, cards, screenshots.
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

void Driver::doStart(const Words& w) {
  need(w, 2, "start SCENE");
  start(w[1]);
}

void Driver::doWait(const Words& w) {
  need(w, 2, "wait SECONDS");
  const float s = number(w[1]);
  if (s < 0 || s > kMaxWait)
    throw Failure{"wait " + w[1] + ": seconds must be 0.." + std::to_string(kMaxWaitWhole)};
  // Rounds to the nearest whole step: a time worth 2.6 steps runs 3, and one under half a step
  // runs none.
  steps(static_cast<int>(std::lround(s / kStep)));
}

void Driver::doFrames(const Words& w) {
  need(w, 2, "frames N");
  const int n = integer(w[1]);
  if (n < 0 || n > kMaxFrames)
    throw Failure{"frames " + w[1] + ": must be 0.." + std::to_string(kMaxFrames)};
  steps(n);
}

// Stricter than press and drag, which fall back to the object's position: here an object without a
// press point is a failure.
void Driver::doTap(const Words& w) {
  need(w, 2, "tap NAME");
  float x = 0, y = 0;
  GameObject& o = object(w[1]);
  if (!eng().pressPoint(o, x, y)) throw Failure{"\"" + w[1] + "\" has nothing to tap"};
  reachable(w[1], x, y);
  down(x, y);
  up();
}

// Leaves the pointer held, so that later move, wait or release lines act on the same touch.
void Driver::doPress(const Words& w) {
  need(w, 2, "press NAME");
  float x = 0, y = 0;
  target(w[1], x, y);
  reachable(w[1], x, y);
  down(x, y);
}

void Driver::doRelease(const Words& w) {
  need(w, 1, "release");
  up();
}

// Starts from wherever the pointer was left, held or not, and takes half a second unless told
// otherwise. The goal is not required to be on the screen.
void Driver::doMove(const Words& w) {
  if (w.size() < 2) throw Failure{"usage: move NAME [in S]"};
  float x = 0, y = 0;
  target(w[1], x, y);
  movePointer(x, y, inSeconds(w, 2, 0.5f));
}

void Driver::doDrag(const Words& w) {
  if (w.size() < 4 || w[2] != "to")
    throw Failure{"usage: drag NAME to NAME [in S] | drag NAME to X Y [in S]"};
  float fx = 0, fy = 0, tx = 0, ty = 0;
  target(w[1], fx, fy);
  size_t rest = 4;
  // The fifth word tells the two forms apart. In "drag A to B in 1" it is "in", so B is a name and
  // the time starts at word 4; in "drag A to 3 2 in 1" it is "2", so the goal is a point and the
  // time starts at word 5.
  bool point = w.size() >= 5 && w[4] != "in";
  if (point) {
    tx = number(w[3]);
    ty = number(w[4]);
    rest = 5;
  } else {
    target(w[3], tx, ty);
  }
  // The whole line is read and both ends are found before the pointer goes down, so a bad line
  // touches nothing. The goal is fixed here as well: a target that moves during the drag is not
  // followed.
  float s = inSeconds(w, rest, 0.5f);
  reachable(w[1], fx, fy);
  down(fx, fy);
  movePointer(tx, ty, s);
  up();
}

void Driver::doPointer(const Words& w) {
  if (w.size() != 4 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
    throw Failure{"usage: pointer down|move|up X Y"};
  float x = number(w[2]), y = number(w[3]);
  if (w[1] == "down") {
    down(x, y);
  } else if (w[1] == "move") {
    // Jumps to the point in a single move, unlike the gliding move command, and without checking
    // that it is on the screen.
    px_ = x;
    py_ = y;
    const Vec3 v = eng().worldToView(x, y);
    eng().pointerMove(v.x, v.y);
    frame();
  } else {
    // up() releases at the stored position, so the new point has to be stored first.
    px_ = x;
    py_ = y;
    up();
  }
}

void Driver::doBack(const Words& w) {
  need(w, 1, "back");
  // The key goes down and comes up with a frame after each, so the game sees the two changes
  // apart.
  eng().backKey(true);
  frame();
  eng().backKey(false);
  frame();
}

void Driver::doGate(const Words& w) {
  need(w, 2, "gate pass|cancel");
  // Checked before the answer is read, so a script that expects the check at the wrong moment
  // fails instead of answering nothing.
  if (!eng().overlay().gateOpen()) throw Failure{"the grown-up check is not showing"};
  if (w[1] == "pass") {
    eng().overlay().gatePass();
  } else if (w[1] == "cancel") {
    eng().overlay().gateCancel();
  } else {
    throw Failure{"usage: gate pass|cancel"};
  }
  frame();
}

void Driver::doAd(const Words& w) {
  if (w.size() >= 2 && w[1] == "policy") {
    adPolicy(w);
  } else if (w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
    // Answered as a child would: a press on the card's play or cross button.
    if (!eng().overlay().questionOpen())
      throw Failure{"the watch-to-unlock question is not showing"};
    down(w[1] == "yes" ? Overlay::kYesX : Overlay::kNoX, Overlay::kAnswerY);
    up();
  } else {
    need(w, 2, "ad close | ad yes|no | ad policy default|off|FIRST EVERY");
    if (w[1] != "close") throw Failure{"usage: ad close | ad yes|no | ad policy ..."};
    Overlay& ov = eng().overlay();
    // A reward or its question comes before an interstitial: if both were open, one "ad close"
    // would end the reward and leave the card.
    if (ov.rewardedOpen() || ov.questionOpen()) {
      ov.closeRewardEarly();
    } else if (ov.interstitialOpen()) {
      ov.closeCards();
    } else {
      throw Failure{"no advertisement is showing"};
    }
    frame();
  }
}

void Driver::doApp(const Words& w) {
  need(w, 2, "app background|foreground");
  if (w[1] == "background") {
    eng().pause();
  } else if (w[1] == "foreground") {
    eng().resume();
  } else {
    throw Failure{"usage: app background|foreground"};
  }
  frame();
}

void Driver::doTouch2(const Words& w) {
  need(w, 2, "touch2 down|up");
  eng().secondTouch(w[1] == "down");
  frame();
}

void Driver::doAllow(const Words& w) {
  if (w.size() != 3 || w[1] != "error") throw Failure{"usage: allow error \"TEXT\""};
  // Matched as part of an error's text. The line must come before the command that causes the
  // error, because errors are checked while that command steps. Starting a scene again does not
  // clear the list.
  allowed_.push_back(w[2]);
}

void Driver::doExpect(const Words& w) {
  expect(w);
}

void Driver::doScreenshot(const Words& w) {
  if (w.size() != 2 && w.size() != 4) throw Failure{"usage: screenshot FILE.png [WIDTH HEIGHT]"};
  // A copy of the pair, so a size given on the line changes this picture only and not the run's
  // own screen.
  auto [width, height] = screen_;
  if (w.size() == 4) std::tie(width, height) = screenSize(w[2], w[3]);
  if (!opts_.screenshot) throw Failure{"screenshots are not available here"};
  // A picture of another shape shows the scene as that screen would, then the run goes on
  // on its own screen.
  setScreen(width, height);
  std::string err;
  const bool saved = opts_.screenshot(eng().drawList(), w[1], width, height, &err);
  // Put back before the result is looked at, so that a failed save does not leave the run on the
  // picture's shape.
  setScreen(screen_.first, screen_.second);
  if (!saved) throw Failure{"screenshot: " + err};
}

void Driver::doScreen(const Words& w) {
  need(w, 3, "screen WIDTH HEIGHT");
  // Stored as well as applied, because start sets up each new engine's view from it.
  screen_ = screenSize(w[1], w[2]);
  setScreen(screen_.first, screen_.second);
}

}  // namespace tc::playtest
