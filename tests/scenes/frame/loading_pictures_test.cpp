// What the loading scene has the window make ready: the routed scene's pictures, and the
// full-screen card only when the advertising policy will let it show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../engine/harness.h"
#include "frame/game_manager.h"
#include "frame/scene_table.h"
#include "game/picture_plan.h"
#include "game/register_scripts.h"

namespace tc::test {
namespace {

bool holds(const std::vector<std::string>& list, const std::string& image) {
  return std::find(list.begin(), list.end(), image) != list.end();
}

struct LoadingRun {
  // The lambda runs before the harness is built, so the scripts are registered and the route is
  // set by the time Loading starts. Member order matters: plan is built from the content of h's
  // engine, so h must stay declared first.
  explicit LoadingRun(AdPolicy policy = {}, bool adsOff = false)
      : h([&] {
          registerGameScripts();
          GameManager::reset();
          GameManager::Instance().scene = "Selection";
          HarnessOptions o;
          o.content = TC_CONTENT;
          o.buildOrder = sceneBuildOrder();
          o.adPolicy = policy;
          o.adsOff = adsOff;
          return o;
        }()),
        plan(h.engine().content()) {
    h.start("Loading");
  }
  std::vector<std::string> hold() { return plan.toHold(h.engine(), h.engine().drawList()); }
  // Plays until the card shows or the loading scene is left, holding as the window would.
  bool cardHeldBeforeItShows() {
    // Holds the answer of the latest frame only. The open card is tested before the next update,
    // so a true result means the picture was already held on the frame before the card appeared.
    // The cap of 8 * 60 frames ends the loop if the scene never leaves.
    bool held = false;
    for (int f = 0; f < 8 * 60 && h.engine().scene()->name == "Loading"; ++f) {
      if (h.engine().overlay().interstitialOpen()) return held;
      held = holds(hold(), "ui/ad_card");
      h.frames(1);
    }
    return held;
  }
  Harness h;
  PicturePlan plan;
};

TEST(LoadingPictures, NoCardIsMadeWhenNoneWillShow) {
  struct Case {
    const char* what;
    AdPolicy policy;
    bool adsOff;
    bool shows;
  };
  // The policy's first number is the seconds before the first card and the second the gap between
  // cards. A wait of 600 outlasts any loading, while 4 falls due during it.
  const Case cases[] = {
      {"every card shown", {}, false, true},
      {"first card only after ten minutes", {600, 180}, false, false},
      {"the first card due before the loading ends", {4, 180}, false, true},
      {"advertising built off", {}, true, false},
  };
  for (const Case& c : cases) {
    LoadingRun run(c.policy, c.adsOff);
    // Asked before any frame is played, so the routed scene's picture has to be wanted from the
    // start.
    EXPECT_TRUE(holds(run.hold(), "frame/selection_bg")) << "the routed scene, whatever the card";
    EXPECT_EQ(run.cardHeldBeforeItShows(), c.shows) << c.what;
    EXPECT_EQ(run.h.engine().overlay().interstitialOpen(), c.shows) << c.what;
  }
}

TEST(LoadingPictures, NoCardIsMadeForALoadingTooSoonAfterTheLastCard) {
  // Both loadings share one engine, since a fresh run would have no last card to measure the 180
  // seconds from.
  LoadingRun run({0, 180});
  ASSERT_TRUE(run.cardHeldBeforeItShows());
  // A card left open would make the next call return on its first pass.
  run.h.engine().overlay().closeCards();
  GameManager::Instance().scene = "Selection";
  run.h.start("Loading");
  EXPECT_FALSE(run.cardHeldBeforeItShows()) << "the next card is three minutes away";
  EXPECT_FALSE(run.h.engine().overlay().interstitialOpen());
  // Proves that the card was asked for and refused, not merely never requested.
  EXPECT_TRUE(run.h.logged("ads: declined interstitial")) << run.h.allLog();
}

}  // namespace
}  // namespace tc::test
