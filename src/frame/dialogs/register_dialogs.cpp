/*
 * Binds the dialog classes and their operations to the names they are called by. Plain functions
 * go in through op and coroutines through routine, and two of the classes also list the scene
 * objects they work on.
 */
#include "frame/dialogs/exit_dialog.h"
#include "frame/dialogs/links_fun.h"
#include "frame/dialogs/paused_menu.h"
#include "frame/dialogs/pop_in.h"
#include "frame/dialogs/rate_dialog.h"
#include "frame/frame_scripts.h"

namespace tc {

// Exit dialog, rate prompt, publisher links and the pause panel.
void registerDialogScripts(ScriptRegistry& r) {
  // ParentsPanel is left out of the needs list because update() takes its absence as an ordinary
  // case.
  r.add<ExitDialog>("ExitDialog")
      .op("YesBtn", &ExitDialog::YesBtn)
      .op("NoBtn", &ExitDialog::NoBtn)
      .op("XBtn", &ExitDialog::XBtn)
      .needs({"ExitDialog", "exit_panel", "exit_dim", "play", "more-game", "PrivacyPolicy",
              "parents"});
  // No object names here: the prompt gets its objects through bound fields and tests them before
  // use.
  r.add<RateUSDailouge>("RateUSDailouge")
      .op("ShowCallOut", &RateUSDailouge::ShowCallOut)
      .op("CloseCallOut", &RateUSDailouge::CloseCallOut)
      .op("RateUs", &RateUSDailouge::RateUs);
  r.add<PopIn>("PopIn");
  r.add<Links_Fun>("Links_Fun").op("account_links", &Links_Fun::account_links);
  // The needs list repeats the names of the class's Obj members, so a renamed object has to change
  // in both places.
  r.add<Paused_Menu>("Paused_Menu")
      .op("Paused_Fun", &Paused_Menu::Paused_Fun)
      .op("Resume_Fun", &Paused_Menu::Resume_Fun)
      .routine("Home_Fun", &Paused_Menu::Home_Fun)
      .routine("Back_Fun", &Paused_Menu::Back_Fun)
      .routine("Restart_Fun", &Paused_Menu::Restart_Fun)
      .op("Social_Buttons", &Paused_Menu::Social_Buttons)
      .routine("Facebook_Page", &Paused_Menu::Facebook_Page)
      .routine("G_Plus_Page", &Paused_Menu::G_Plus_Page)
      .routine("More_Page", &Paused_Menu::More_Page)
      .needs({"P_Bg", "Paused_Menu", "P_Resume_X"});
}

}  // namespace tc
