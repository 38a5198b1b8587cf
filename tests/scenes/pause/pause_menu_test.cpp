// The fold-out pause menu, pressed as a child would on a small fixture: one menu in a
// right-hand corner, one that folds out to the right, one scene without a link table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/playtest.h"
#include "game/register_scripts.h"

namespace {

// Runs one playtest script against the pause fixture and expects exit code 0. The driver's output
// goes to a string and is printed only when the run fails, so a broken step shows up with its log.
void expectPasses(const std::string& script) {
  tc::registerGameScripts();
  tc::PlaytestOptions o;
  o.contentRoot = std::string(TC_TEST_FIXTURES) + "/../scenes/pause/fixture";
  std::ostringstream out;
  EXPECT_EQ(tc::runPlaytest(script, "pause_menu.play", o, out), 0) << out.str();
}

const char* const kMenuButtons[] = {"close", "home", "restart", "back", "rate", "fb"};

// Builds one "expect collider" line per button, for example "expect collider close off", each
// ending in a newline so the block can be joined between two raw script pieces.
std::string expectColliders(const char* state) {
  std::string s;
  for (const char* b : kMenuButtons) s += std::string("expect collider ") + b + " " + state + "\n";
  return s;
}

// Folded buttons lie at 6 3. Opening sends restart, back, rate and close down the line x = 6, and
// home and fb left along y = 3. After the tap on close the colliders must be off at once, before
// the slide back has ended, so the taps 0.1 s later must neither change the scene nor request a
// link.
TEST(PauseMenu, FoldsOutDownAndLeftFromACornerAndBackIn) {
  expectPasses(std::string(R"play(
start Mixiing_Scene1
expect unreachable home
expect unreachable close
)play") + expectColliders("off") +
               R"play(
tap PauseBtn
expect sound PauseBtn
)play" + expectColliders("on") +
               R"play(
wait 0.55
expect near restart 6 2.22
expect near back 6 1.47
expect near rate 6 0.69
expect near close 6 -0.07
expect near home 5.14 3
expect near fb 4.358 3
expect reachable close
expect reachable fb
# a second press replays the slide to the same places
tap PauseBtn
wait 0.55
expect near close 6 -0.07
expect near fb 4.358 3
tap close
)play" + expectColliders("off") +
               R"play(
wait 0.1
# on its way back a button takes no press
tap close
tap fb
wait 0.5
expect scene Mixiing_Scene1
expect nolog "link requested: social"
)play" + "expect near close 6 3\nexpect near fb 6 3\nexpect near home 6 3\nexpect near rate 6 3\n" +
               R"play(
expect unreachable restart
)play");
}

// The mirror case, folded at -6 3: the buttons all stay at y = 3 and only x changes. Home ends
// 0.86 from the corner, as it does in the right-hand menu (6 to 5.14).
TEST(PauseMenu, FoldsOutToTheRightInOneRow) {
  expectPasses(R"play(
start Shap_Scene2
tap PauseBtn
wait 0.55
expect near home -5.14 3
expect near fb -4.358 3
expect near restart -3.52 3
expect near back -2.7 3
expect near rate -1.94 3
expect near close -1.16 3
tap close
wait 0.55
expect near close -6 3
expect near home -6 3
)play");
}

// The wait of 1 s outlasts the half second a home press takes to leave, so an exit wrongly started
// by the tap would show as a changed scene.
TEST(PauseMenu, TappingAFoldedButtonOnlyOpensTheMenu) {
  // The pause button lies over the folded buttons, so a tap there opens the menu and
  // nothing else happens.
  expectPasses(R"play(
start Mixiing_Scene1
tap home
expect sound PauseBtn
expect nosound home
wait 1
expect scene Mixiing_Scene1
expect near home 5.14 3
)play");
}

// Checks at 0.45 s and 0.55 s after the tap bracket the half second. Restart comes back to the
// same scene name, so the name alone proves nothing: the token back at -3 -3 shows the scene began
// again.
TEST(PauseMenu, HomeBackAndRestartLeaveAfterHalfASecond) {
  expectPasses(R"play(
start Mixiing_Scene1
tap PauseBtn
wait 0.55
tap home
expect sound home
wait 0.45
expect scene Mixiing_Scene1
wait 0.1
expect scene MainMenu

start Mixiing_Scene1
tap PauseBtn
wait 0.55
tap back
wait 0.45
expect scene Mixiing_Scene1
wait 0.1
expect scene Selection

start Mixiing_Scene1
wait 0.8
expect near token 3 -3
tap PauseBtn
wait 0.55
tap restart
wait 0.45
expect near token 3 -3
wait 0.1
expect scene Mixiing_Scene1
# a fresh start: the scene's own motion begins again and the menu is folded
expect near token -3 -3
expect near close 6 3
)play" + expectColliders("off"));
}

// Back is pressed first and home 0.2 s later. At 0.52 s back's exit has happened; home's would be
// due at 0.7 s, and the last check at about 1.02 s shows it never takes over.
TEST(PauseMenu, TwoExitsPressedTogetherLeaveByTheFirst) {
  expectPasses(R"play(
start Mixiing_Scene1
tap PauseBtn
wait 0.55
tap back
wait 0.2
tap home
wait 0.32
expect scene Selection
wait 0.5
expect scene Selection
)play");
}

// The store request must appear between 0.45 s and 0.55 s after the tap, while the social one is
// expected with no wait. The social address comes from a build macro, set between the quotes that
// the two raw pieces leave open.
TEST(PauseMenu, LinksWaitForAGrownUp) {
  expectPasses(std::string(R"play(
start Mixiing_Scene1
tap PauseBtn
wait 0.55
tap rate
wait 0.45
expect nolog "link requested: store"
wait 0.1
expect log "link requested: store"
gate pass
expect url store
tap fb
expect log ")play") +
               TINYCHEF_SOCIAL_URL + R"play("
expect log "link requested: social"
gate cancel
expect url social
tap fb
gate pass
expect scene Mixiing_Scene1
)play");
}

TEST(PauseMenu, NoSocialPageToOpenOpensNothing) {
  // An account without a social page, and a scene without a link table: the press is
  // logged and no grown-up check comes up for nothing.
  expectPasses(R"play(
start Shap_Scene2
tap PauseBtn
wait 0.55
tap fb
wait 0.1
expect nolog "link requested: social"

start baking_Scene3
tap PauseBtn
wait 0.55
tap fb
expect log "pause menu: no Links_Fun in this scene, social page not opened"
expect nolog "link requested: social"
expect scene baking_Scene3
)play");
}

}  // namespace
