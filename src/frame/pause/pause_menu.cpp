#include "frame/pause/pause_menu.h"

#include <array>

#include "frame/dialogs/links_fun.h"
#include "frame/dialogs/store_links.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {

constexpr float kSlide = 0.5f;
constexpr double kExitWait = 0.5;

struct Slide {
  const char* button;
  bool alongY;
  float to;
};

// Open places relative to "PauseBtn", in the order the buttons start moving.
constexpr std::array<Slide, 6> kOpenDownLeft = {{
    {"rate", true, -2.31f},
    {"back", true, -1.53f},
    {"home", false, -0.86f},
    {"restart", true, -0.78f},
    {"close", true, -3.07f},
    {"fb", false, -1.642f},
}};
constexpr std::array<Slide, 6> kOpenRight = {{
    {"rate", false, 4.06f},
    {"back", false, 3.3f},
    {"home", false, 0.86f},
    {"restart", false, 2.48f},
    {"close", false, 4.84f},
    {"fb", false, 1.642f},
}};

}  // namespace

void Pause_Menu_New::pause() {
  for (const Slide& s : Right ? kOpenDownLeft : kOpenRight) {
    if (s.alongY) {
      localMoveYTo(s.button, s.to, kSlide);
    } else {
      localMoveXTo(s.button, s.to, kSlide);
    }
  }
  setMenuColliders(true);
}

void Pause_Menu_New::close() {
  // Off first, so a button on its way back cannot be pressed.
  setMenuColliders(false);
  const Vec3 home = find("PauseBtn").worldPos();
  for (const char* button : {"rate", "back", "home", "restart", "close", "fb"}) {
    moveTo(button, home, kSlide);
  }
}

void Pause_Menu_New::setMenuColliders(bool on) {
  // Every child of the pause button, whatever its name, so content cannot leave one pressable.
  for (GameObject* child : find("PauseBtn").children) setColliderEnabled(*child, on);
}

Routine Pause_Menu_New::w_home() {
  co_await wait(kExitWait);
  loadSceneIndex(0);
}

Routine Pause_Menu_New::w_restart() {
  co_await wait(kExitWait);
  loadSceneIndex(currentSceneIndex());
}

Routine Pause_Menu_New::w_back() {
  co_await wait(kExitWait);
  loadSceneIndex(1);
}

Routine Pause_Menu_New::w_rate() {
  co_await wait(kExitWait);
  openUrl(storePage(), "store");
}

void Pause_Menu_New::facebook() {
  const Links_Fun* links = Links_Fun::inScene(host());
  if (!links) {
    log("pause menu: no Links_Fun in this scene, social page not opened");
    return;
  }
  log(links->facebook);
  // An account without a social page: no grown-up check in front of nothing.
  if (links->facebook.empty()) return;
  openUrl(links->facebook, "social");
}

Pause_Menu_New* Pause_Menu_New::inScene(const ScriptHost& host) {
  return singleScript<Pause_Menu_New>(host);
}

}  // namespace tc
