// The pop-up pause panel, played through the driver on a small scene that carries it, and
// the publisher link table behind the pause menus.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frame/dialogs/links_fun.h"
#include "game/playtest.h"
#include "game/register_scripts.h"

namespace {

std::string fixture() {
  return std::string(TC_TEST_FIXTURES) + "/../scenes/dialogs/pause_fixture";
}

// Runs a driver script against the fixture scene. A result of 0 means every step passed; otherwise
// the collected output becomes the failure message.
void expectPasses(const std::string& script) {
  tc::registerGameScripts();
  tc::PlaytestOptions o;
  o.contentRoot = fixture();
  std::ostringstream out;
  EXPECT_EQ(tc::runPlaytest(script, "pause.play", o, out), 0) << out.str();
}

// The menu and close buttons swap at the tap, but the panel's scale is still 0 after 0.45 s and
// reaches 1 by 1.05 s. Each link logs at once, while its address is checked only after 0.55 s and
// a passed gate. The nolog lines follow earlier matches of the same texts, so they concern only
// what is logged after those.
TEST(PausePanel, OpensClosesAndOpensItsLinks) {
  expectPasses(R"play(
start Selection
tap Paused_Menu
expect log "Paused Fun Activate"
expect button Paused_Menu off
expect button P_Resume_X on
wait 0.45
expect scale P_Bg 0 0
wait 0.6
expect scale P_Bg 1 1
tap fb
expect log "Go To The Facebook Page"
wait 0.55
gate pass
expect url social
tap gplus
expect log "Go To The G+ Page"
wait 0.55
gate pass
expect url social
tap more
expect log "Go To The More Games Link"
wait 0.55
gate pass
expect url more
tap other
wait 0.6
expect nolog "Go To The Facebook Page"
expect nolog "Go To The G+ Page"
expect nolog "Go To The More Games Link"
tap P_Resume_X
expect log "Resume Fun Activate"
expect button Paused_Menu on
expect button P_Resume_X off
wait 1.05
expect scale P_Bg 0 0
expect scene Selection
)play");
}

// Each button logs at the tap and leaves about a second later: restart and back have not left at
// 0.9 s and have by 1.1 s. The reload also has to reset the panel, which is why the second part
// can tap Paused_Menu again without a new start.
TEST(PausePanel, HomeBackAndRestartLeaveAfterASecond) {
  expectPasses(R"play(
start Selection
tap Paused_Menu
wait 1.05
tap restart
expect log "Reload the Current Scene "
wait 0.9
expect nolog "scene Selection"
wait 0.2
expect log "scene Selection"
expect scale P_Bg 0 0
expect button Paused_Menu on

tap Paused_Menu
wait 1.05
tap back
expect log "Go to the Previous Page "
wait 0.9
expect scene Selection
wait 0.2
expect scene MainMenu

start Selection
tap Paused_Menu
wait 1.05
tap home
expect log "Go to the Home Screen (MainMenu)"
wait 1.1
expect scene MainMenu
)play");
}

TEST(PublisherLinks, AccountTriplesComeFromTheBuildSetting) {
  using tc::SelectAccount;
  // Semicolons separate accounts and bars separate the more, privacy and social links. Entry 1 is
  // empty, entry 2 lacks its middle field, entry 3 stops after the first, and entry 4 is past the
  // end. Each gap is filled on its own from the build's default, so account 2 keeps m2 and s2 and
  // takes only the default privacy link.
  const std::string setting = "m0|p0|s0;;m2||s2;m3";
  struct Case {
    SelectAccount account;
    const char *more, *privacy, *social;
  };
  const Case cases[] = {
      {SelectAccount::Account0, "m0", "p0", "s0"},
      {SelectAccount::Account1, TINYCHEF_MORE_URL, TINYCHEF_PRIVACY_URL, TINYCHEF_SOCIAL_URL},
      {SelectAccount::Account2, "m2", TINYCHEF_PRIVACY_URL, "s2"},
      {SelectAccount::Account3, "m3", TINYCHEF_PRIVACY_URL, TINYCHEF_SOCIAL_URL},
      {SelectAccount::Account4, TINYCHEF_MORE_URL, TINYCHEF_PRIVACY_URL, TINYCHEF_SOCIAL_URL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.account));
    auto links = tc::accountLinks(c.account, setting);
    // An assertion, because the lines below dereference the result.
    ASSERT_TRUE(links);
    EXPECT_EQ(links->more, c.more);
    EXPECT_EQ(links->privacy, c.privacy);
    EXPECT_EQ(links->facebook, c.social);
  }
  EXPECT_FALSE(tc::accountLinks(SelectAccount::Account5, setting));
  EXPECT_FALSE(tc::accountLinks(SelectAccount::Account6, setting));
  // A value below the enum's range must give no links rather than be used as an index.
  EXPECT_FALSE(tc::accountLinks(static_cast<SelectAccount>(-1), setting));
}

TEST(PublisherLinks, AnAccountWithoutLinksKeepsWhatTheSceneSet) {
  tc::Links_Fun links;
  links.more = "scene-more";
  links.privacy = "scene-privacy";
  links.facebook = "scene-social";
  // The same object goes through both accounts, so a field cleared by the first would also show in
  // the second round.
  for (auto account : {tc::SelectAccount::Account5, tc::SelectAccount::Account6}) {
    links.currentAccount = account;
    links.account_links();
    EXPECT_EQ(links.more, "scene-more");
    EXPECT_EQ(links.privacy, "scene-privacy");
    EXPECT_EQ(links.facebook, "scene-social");
  }
  // Shows that account_links() does write when the account has links. It takes them from the
  // build's own setting, whose text is not fixed here, so the check asks only for a value that is
  // filled and different.
  links.currentAccount = tc::SelectAccount::Account0;
  links.account_links();
  EXPECT_FALSE(links.facebook.empty());
  EXPECT_NE(links.facebook, "scene-social");
}

}  // namespace
