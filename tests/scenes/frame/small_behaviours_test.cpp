// Hops, the pulse, the shelf scroll, the sprinkle choice, the rewarded unlock and the music
// object, played through the driver on a small fixture scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "behaviours/small/rewarded_unlock.h"
#include "behaviours/small/sprinkle_choice.h"
#include "frame/scene_exits.h"
#include "game/playtest.h"
#include "game/register_scripts.h"
#include "platform/core/shelf_scroll.h"

namespace tc {
namespace {

// A controller that carries the shelf pieces the way the topping and oven scenes do.
class ShelfFixture : public SprinkleChoice<ShelfScroll<RewardedUnlock<SceneScript>>> {};

std::string play(const std::string& script, int& rc) {
  registerGameScripts();
  // The registry outlives a single test, so the fixture class is added only on the first call,
  // after the game's own scripts. Each add function then binds one of the layers the class is
  // built from.
  static bool registered = false;
  if (!registered) {
    registered = true;
    auto b = scriptRegistry().add<ShelfFixture>("ShelfFixture");
    addRewardedUnlock(b);
    addShelfScroll(b);
    addSprinkleChoice(b);
  }
  PlaytestOptions o;
  o.contentRoot = std::string(TC_TEST_FIXTURES) + "/../scenes/frame/fixture";
  std::ostringstream out;
  rc = runPlaytest(script, "small.play", o, out);
  return out.str();
}

void expectPasses(const std::string& script) {
  int rc = 0;
  std::string out = play(script, rc);
  EXPECT_EQ(rc, 0) << out;
}

// The single hop is halfway at 0.5 s and rests at its end from about 1 s. The endless one takes 1
// s each way, so odd seconds find it at y = 3 and even ones at 0; the last check falls at 7 s. The
// disabled hop has not moved 0.45 s after the tap and has arrived by 1.05 s.
TEST(SmallBehaviours, HopsRunTheirPassesFromTheFirstEnable) {
  expectPasses(R"(start MainMenu
# One pass: it lands on its end point and stays.
wait 0.5
expect near hop_once 2 0.5 0.1
wait 0.55
expect near hop_once 4 1
wait 2
expect near hop_once 4 1
# For ever: out and back, pass after pass.
start MainMenu
wait 1
expect near hop_ever -4 3
wait 1
expect near hop_ever -4 0
wait 1
expect near hop_ever -4 3
wait 4
expect near hop_ever -4 3
# A disabled hop waits for its enable, then runs with its delay.
start MainMenu
wait 2
expect near hop_later -7 0
tap hop_switch
wait 0.45
expect near hop_later -7 0
wait 0.6
expect near hop_later -7 -3
)");
}

// The tenth is added to the starting scale, not multiplied: 2 grows to 2.1, not 2.2, and is back
// at 2 after one second.
TEST(SmallBehaviours, PulseGrowsByATenthAboutTheScaleItStartsAt) {
  expectPasses(R"(start MainMenu
expect scale pulse 2 2
wait 0.5
expect scale pulse 2.1 2.1 0.01
wait 0.5
expect scale pulse 2 2 0.01
wait 0.5
expect scale pulse 2.1 2.1 0.01
)");
}

// The panel has not moved 0.4 s after the tap, and the log line is there by 0.6 s. The sprinkle
// state follows the latest tap, so 3 is replaced by 2.
TEST(SmallBehaviours, ShelfScrollAndSprinkleChoice) {
  expectPasses(R"(start MainMenu
expect scroll Panel 1
tap scroll_btn
wait 0.4
expect scroll Panel 1
wait 0.2
expect log "L"
wait 2
expect scroll Panel 0
expect state sprink 0
tap sprink_3
expect state sprink 3
tap sprink_2
expect state sprink 2
)");
}

// Two locked items are used so that unlocking b can be seen to leave a alone. The 3.5 s waits
// after a refusal or an early close exceed the 3.2 s in which a watched video pays out, so a late
// reward would be caught.
TEST(SmallBehaviours, RewardedVideoUnlocksExactlyThePressedItem) {
  expectPasses(R"(start MainMenu
# A locked item's press lands on its lock, which asks first; taps while the question or the
# video shows go to them.
tap lock_b
expect ad question
expect noad rewarded
tap lock_a
ad yes
expect ad rewarded
wait 3.2
expect button item_b on
expect button lock_b off
expect hidden lock_b
expect button item_a off
expect button lock_a on
expect visible lock_a
tap item_b
expect log "item b"
# Declined at the question, or closed before the end: the lock stays.
tap lock_a
ad no
wait 3.5
expect button item_a off
tap lock_a
ad yes
ad close
wait 3.5
expect button item_a off
expect button lock_a on
tap item_a
expect nolog "item a"
)");
}

// Coming back to MainMenu loads the scene that brought BG in the first place, so a count of 1
// there means no second copy stays beside the surviving one.
TEST(SmallBehaviours, MusicLivesOnAndNeverPlaysTwice) {
  expectPasses(R"(start MainMenu
expect sound BG
expect count BG 1
tap to_second
expect scene Selection
expect count BG 1
expect nosound BG
tap to_first
expect scene MainMenu
expect count BG 1
wait 5
expect nosound BG
)");
}

}  // namespace
}  // namespace tc
