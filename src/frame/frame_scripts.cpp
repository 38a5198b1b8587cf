#include "frame/frame_scripts.h"

#include "frame/back_key_scripts.h"
#include "frame/bg_sound.h"
#include "frame/dialogs/exit_dialog.h"
#include "frame/dialogs/links_fun.h"
#include "frame/dialogs/paused_menu.h"
#include "frame/dialogs/pop_in.h"
#include "frame/dialogs/rate_dialog.h"
#include "frame/loading_router.h"
#include "frame/main_menu.h"
#include "frame/parents/parents_corner.h"
#include "frame/pause/pause_button.h"
#include "frame/pause/pause_menu.h"
#include "frame/recipe_selection.h"
#include "frame/transit_scenes.h"

namespace tc {

void registerFrameScripts(ScriptRegistry& r) {
  // Router, transit scenes, menus, selection and the music.
  Loading::registerClass(r);
  Loading1::registerClass(r);
  Loading2::registerClass(r);
  Loading3::registerClass(r);
  LastScene::registerClass(r);
  SceneOne::registerClass(r);
  SceneFour::registerClass(r);
  SceneFive::registerClass(r);
  MainMenu::registerClass(r);
  ParentsCorner::registerClass(r);
  SceneTwo::registerClass(r);
  BgSoundScript::registerClass(r);
  // Exit dialog, rate prompt, publisher links and the pause panel.
  ExitDialog::registerClass(r);
  RateUSDailouge::registerClass(r);
  PopIn::registerClass(r);
  Links_Fun::registerClass(r);
  Paused_Menu::registerClass(r);
  // The fold-out pause menu and the script on each of its buttons.
  Pause_Menu_New::registerClass(r);
  Pause_Menu_Get_Name::registerClass(r);
}

}  // namespace tc
