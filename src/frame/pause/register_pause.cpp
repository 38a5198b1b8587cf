/*
 * Binds the pause menu's operation and routine names to its methods, and declares the objects the
 * menu works on.
 */
#include "frame/frame_scripts.h"
#include "frame/pause/pause_button.h"
#include "frame/pause/pause_menu.h"

namespace tc {

// The fold-out pause menu and the script on each of its buttons.
void registerPauseScripts(ScriptRegistry& r) {
  // The `needs` names are those `Pause_Menu_New` holds as fields, so a button added to its list
  // belongs here too.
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
      .routine("w_rate", &Pause_Menu_New::w_rate)
      .needs({"PauseBtn", "rate", "back", "home", "restart", "close", "fb"});
  // Its fields only supply names to compare with the pressed object's.
  r.add<Pause_Menu_Get_Name>("Pause_Menu_Get_Name");
}

}  // namespace tc
