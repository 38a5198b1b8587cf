#pragma once
#include <string>

#include "platform/core/script.h"

namespace tc {

// On the pause button and on each menu button: a press hands the button's own name to the
// scene's menu, which acts on it.
class Pause_Menu_Get_Name : public Script {
 public:
  void pointerDown() override;
  // Registers the class.
  static void registerClass(ScriptRegistry& r);

  std::string name;  // taken from the object at each press

 private:
  void squash();

  // The names the menu answers to; a press on anything else only squashes.
  const Obj pauseBtn_{this, "PauseBtn"};
  const Obj close_{this, "close"};
  const Obj home_{this, "home"};
  const Obj restart_{this, "restart"};
  const Obj back_{this, "back"};
  const Obj rate_{this, "rate"};
  const Obj fb_{this, "fb"};
};

}  // namespace tc
