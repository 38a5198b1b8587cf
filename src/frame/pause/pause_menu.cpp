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
  bool alongY;
  float to;
};

// Open places relative to "PauseBtn", one per button in the order of the menu's list
// (rate, back, home, restart, close, fb).
constexpr std::array<Slide, 6> kOpenDownLeft = {{
    {true, -2.31f},
    {true, -1.53f},
    {false, -0.86f},
    {true, -0.78f},
    {true, -3.07f},
    {false, -1.642f},
}};
constexpr std::array<Slide, 6> kOpenRight = {{
    {false, 4.06f},
    {false, 3.3f},
    {false, 0.86f},
    {false, 2.48f},
    {false, 4.84f},
    {false, 1.642f},
}};

}  // namespace

void Pause_Menu_New::pause() {
  const auto& slides = Right ? kOpenDownLeft : kOpenRight;
  for (size_t k = 0; k < slides.size(); ++k) {
    if (slides[k].alongY) {
      localMoveYTo(buttons_[k], slides[k].to, kSlide);
    } else {
      localMoveXTo(buttons_[k], slides[k].to, kSlide);
    }
  }
  setMenuColliders(true);
}

void Pause_Menu_New::close() {
  // Off first, so a button on its way back cannot be pressed.
  setMenuColliders(false);
  const Vec3 home = find(pauseBtn_).worldPos();
  for (const Obj& button : buttons_) moveTo(button, home, kSlide);
}

void Pause_Menu_New::setMenuColliders(bool on) {
  // Every child of the pause button, whatever its name, so content cannot leave one pressable.
  for (GameObject* child : find(pauseBtn_).children) setColliderEnabled(*child, on);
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

void Pause_Menu_New::registerClass(ScriptRegistry& r) {
  r.add<Pause_Menu_New>("Pause_Menu_New")
      .op("pause", &Pause_Menu_New::pause)
      .op("close", &Pause_Menu_New::close)
      .op("home", &Pause_Menu_New::home)
      .op("restart", &Pause_Menu_New::restart)
      .op("back", &Pause_Menu_New::back)
      .op("rate", &Pause_Menu_New::rate)
      .op("facebook", &Pause_Menu_New::facebook)
      .op("PressSound", &Pause_Menu_New::PressSound)
      .routine("w_home", &Pause_Menu_New::w_home)
      .routine("w_restart", &Pause_Menu_New::w_restart)
      .routine("w_back", &Pause_Menu_New::w_back)
      .routine("w_rate", &Pause_Menu_New::w_rate);
}

}  // namespace tc
