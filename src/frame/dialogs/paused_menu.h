#pragma once
#include "platform/core/script.h"

namespace tc {

// A pause panel that pops up over a scene, with home, back, restart and three links.
class Paused_Menu : public Script {
 public:
  void Paused_Fun();
  void Resume_Fun();
  Routine Home_Fun();
  Routine Back_Fun();
  Routine Restart_Fun();
  void Social_Buttons(int index);
  Routine Facebook_Page();
  Routine G_Plus_Page();
  Routine More_Page();
  // Registers the class with its operations.
  static void registerClass(ScriptRegistry& r);

 private:
  const Obj pBg_{this, "P_Bg"};
  const Obj pausedMenu_{this, "Paused_Menu"};
  const Obj pResumeX_{this, "P_Resume_X"};
};

}  // namespace tc
