#include "frame/pause/pause_button.h"

#include "frame/pause/pause_menu.h"

namespace tc {

void Pause_Menu_Get_Name::pointerDown() {
  name = self().name;
  Pause_Menu_New* menu = Pause_Menu_New::inScene(host());
  if (!menu) {
    log("pause menu: no Pause_Menu_New in this scene for " + name);
    return;
  }
  if (self().sound) playSound(self());
  squash();
  if (name == "PauseBtn") {
    menu->pause();
  } else if (name == "close") {
    menu->close();
  } else if (name == "home") {
    menu->home();
  } else if (name == "restart") {
    menu->restart();
  } else if (name == "back") {
    menu->back();
  } else if (name == "rate") {
    menu->rate();
  } else if (name == "fb") {
    menu->facebook();
  }
}

void Pause_Menu_Get_Name::squash() {
  // Absolute targets, so quick presses in a row never leave the button shrunk.
  spriteScaleTo(name, {0.88f, 0.88f, 1}, 0.07f);
  TweenOpts back;
  back.delay = 0.07f;
  back.ease = Ease::OutBack;
  spriteScaleTo(name, {1, 1, 1}, 0.12f, back);
}

}  // namespace tc
