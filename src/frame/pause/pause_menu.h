#pragma once
#include "platform/core/script.h"

namespace tc {

class ScriptHost;

// The fold-out menu behind "PauseBtn": six buttons slide out of it and back in. The scene
// carries on underneath; home, restart and back leave it after a short wait.
class Pause_Menu_New : public Script {
 public:
  void fields(FieldBinder& b) override { b.field("Right", Right); }

  void pause();
  void close();
  void home() { startRoutine("w_home", w_home()); }
  void restart() { startRoutine("w_restart", w_restart()); }
  void back() { startRoutine("w_back", w_back()); }
  void rate() { startRoutine("w_rate", w_rate()); }
  void facebook();
  void PressSound() {}
  // Registers the class with its operations.
  static void registerClass(ScriptRegistry& r);

  Routine w_home();
  Routine w_restart();
  Routine w_back();
  Routine w_rate();

  // The scene's one menu, or null.
  static Pause_Menu_New* inScene(const ScriptHost& host);

  // True: folds out down and to the left (a menu in a right-hand corner); false: to the right.
  bool Right = false;

 private:
  void setMenuColliders(bool on);

  const Obj pauseBtn_{this, "PauseBtn"};
  // The buttons that fold out, in the order they start moving.
  const ObjList buttons_{this, {"rate", "back", "home", "restart", "close", "fb"}};
};

}  // namespace tc
