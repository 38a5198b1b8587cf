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
};

}  // namespace tc
