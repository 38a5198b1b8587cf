/*
 * Answers a press on the pause button or a menu button: stores the object's name, looks up the
 * scene's menu and calls the operation matching that name. Without a menu it logs and returns
 * before the sound and the squash.
 */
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
  if (name == pauseBtn_.name()) {
    menu->pause();
  } else if (name == close_.name()) {
    menu->close();
  } else if (name == home_.name()) {
    menu->home();
  } else if (name == restart_.name()) {
    menu->restart();
  } else if (name == back_.name()) {
    menu->back();
  } else if (name == rate_.name()) {
    menu->rate();
  } else if (name == fb_.name()) {
    menu->facebook();
  }
}

void Pause_Menu_Get_Name::squash() {
  // Absolute targets, so quick presses in a row never leave the button shrunk.
  const Obj button = Obj::of(self());
  spriteScaleTo(button, {0.88f, 0.88f, 1}, 0.07f);
  TweenOpts back;
  // Equals the shrink's 0.07 s, so the way back starts as the shrink ends and the squash lasts
  // 0.19 s.
  back.delay = 0.07f;
  back.ease = Ease::OutBack;
  spriteScaleTo(button, {1, 1, 1}, 0.12f, back);
}

void Pause_Menu_Get_Name::registerClass(ScriptRegistry& r) {
  r.add<Pause_Menu_Get_Name>("Pause_Menu_Get_Name");
}

}  // namespace tc
