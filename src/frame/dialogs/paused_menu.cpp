/*
 * Pops a pause panel in and out, and leaves the scene for the main menu, the previous build index
 * or a fresh load of the same scene. Paused_Fun and Resume_Fun are mirror images that swap which
 * of two buttons is enabled. The scene routines wait one second before they load, and the link
 * routines, started by number through Social_Buttons, wait half a second.
 */
#include "frame/dialogs/paused_menu.h"

namespace tc {

namespace {
// The delay adds to the tween's own length: 0.5 s of waiting plus 0.5 s of scaling, so the panel
// settles after one second.
TweenOpts popOpts(Ease ease) {
  TweenOpts o;
  o.delay = 0.5f;
  o.ease = ease;
  return o;
}
}  // namespace

void Paused_Menu::Paused_Fun() {
  log("Paused Fun Activate");
  scaleTo(pBg_, {1, 1, 1}, 0.5f, popOpts(Ease::OutBack));
  // The buttons swap at once, while the panel is still waiting out its delay.
  setButtonEnabled(pausedMenu_, false);
  setButtonEnabled(pResumeX_, true);
}

void Paused_Menu::Resume_Fun() {
  log("Resume Fun Activate");
  scaleTo(pBg_, {0, 0, 0}, 0.5f, popOpts(Ease::InBack));
  setButtonEnabled(pausedMenu_, true);
  setButtonEnabled(pResumeX_, false);
}

Routine Paused_Menu::Home_Fun() {
  log("Go to the Home Screen (MainMenu)");
  co_await wait(1);
  loadScene("MainMenu");
}

Routine Paused_Menu::Back_Fun() {
  log("Go to the Previous Page ");
  co_await wait(1);
  // Goes by build order, not by the scenes visited: from index 5 it loads index 4.
  loadSceneIndex(currentSceneIndex() - 1);
}

Routine Paused_Menu::Restart_Fun() {
  log("Reload the Current Scene ");
  co_await wait(1);
  loadSceneIndex(currentSceneIndex());
}

// The button passes 1, 2 or 3; other numbers do nothing.
void Paused_Menu::Social_Buttons(int index) {
  switch (index) {
    case 1:
      log("Go To The Facebook Page");
      startRoutine("Facebook_Page", Facebook_Page());
      break;
    case 2:
      log("Go To The G+ Page");
      startRoutine("G_Plus_Page", G_Plus_Page());
      break;
    case 3:
      log("Go To The More Games Link");
      startRoutine("More_Page", More_Page());
      break;
    default:
      break;
  }
}

Routine Paused_Menu::Facebook_Page() {
  co_await wait(0.5);
  openUrl(TINYCHEF_SOCIAL_URL, "social");
}

Routine Paused_Menu::G_Plus_Page() {
  co_await wait(0.5);
  openUrl(TINYCHEF_SOCIAL2_URL, "social");
}

Routine Paused_Menu::More_Page() {
  co_await wait(0.5);
  openUrl(TINYCHEF_MORE_URL, "more");
}

void Paused_Menu::registerClass(ScriptRegistry& r) {
  r.add<Paused_Menu>("Paused_Menu")
      .op("Paused_Fun", &Paused_Menu::Paused_Fun)
      .op("Resume_Fun", &Paused_Menu::Resume_Fun)
      .routine("Home_Fun", &Paused_Menu::Home_Fun)
      .routine("Back_Fun", &Paused_Menu::Back_Fun)
      .routine("Restart_Fun", &Paused_Menu::Restart_Fun)
      .op("Social_Buttons", &Paused_Menu::Social_Buttons)
      .routine("Facebook_Page", &Paused_Menu::Facebook_Page)
      .routine("G_Plus_Page", &Paused_Menu::G_Plus_Page)
      .routine("More_Page", &Paused_Menu::More_Page);
}

}  // namespace tc
