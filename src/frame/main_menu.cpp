/*
 * Runs the main menu's buttons: two open links, and play hands over to the router through the
 * shared game state.
 */
#include "frame/main_menu.h"

#include "frame/game_manager.h"

namespace tc {

void MainMenu::Play() {
  startRoutine("play_btn", play_btn());
}

// Both links pass the grown-up check before they leave the game.
void MainMenu::privicy() {
  openUrl(TINYCHEF_PRIVACY_URL, "privacy");
}

void MainMenu::moregames() {
  openUrl(TINYCHEF_MORE_URL, "more");
}

Routine MainMenu::play_btn() {
  playSound(select_);
  playEffect(sparkle_);
  co_await wait(1);
  loadScene("Loading");
  GameManager& gm = GameManager::Instance();
  // The router reads these only after its own waits. With main at 1 it skips its extra half second
  // before Selection and sets main back to 0.
  gm.main = 1;
  gm.scene = "Selection";
}

void MainMenu::registerClass(ScriptRegistry& r) {
  r.add<MainMenu>("MainMenu")
      .op("Play", &MainMenu::Play)
      .op("privicy", &MainMenu::privicy)
      .op("moregames", &MainMenu::moregames)
      .routine("play_btn", &MainMenu::play_btn);
}

}  // namespace tc
