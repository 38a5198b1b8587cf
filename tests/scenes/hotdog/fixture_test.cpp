// Hot-dog controllers on small fixture scenes: a bread list too short for the oven, and
// pieces pressed flat by taps that share one count.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/playtest.h"
#include "game/register_scripts.h"

namespace {

void expectPasses(const std::string& script) {
  tc::registerGameScripts();
  tc::PlaytestOptions o;
  o.contentRoot = std::string(TC_TEST_FIXTURES) + "/../scenes/hotdog/fixture";
  std::ostringstream out;
  EXPECT_EQ(tc::runPlaytest(script, "hotdog_fixture.play", o, out), 0) << out.str();
}

TEST(HotDogCutting, ShortBreadListIsReportedAndStopsOnlyTheToasting) {
  expectPasses(
      "allow error \"bunts holds 2 pictures; five are needed\"\n"
      "allow error \"bunts has no picture 4\"\n"
      "start HotDogCutting_Scene4\n"
      "wait 0.1\n"
      // Entry 0 is there: the piece goes into the oven and the next one can be taken.
      "drag br1 to roast-oven in 0.05\n"
      "expect log \"in tray\"\n"
      "expect near br1 0.4 -0.39\n"
      "expect collider br2 on\n"
      // Entry 4 is not: the toasting stops there and the piece is never served.
      "wait 6.5\n"
      "expect near br1 -6 -3\n"
      "expect parent br1 plate1\n"
      "expect nosound nicelydone\n"
      // The scene goes on.
      "drag br2 to roast-oven in 0.05\n"
      "expect log \"in tray\"\n");
}

TEST(Decoration, PiecePressesShareOneCount) {
  expectPasses(
      "start Decoration_Scene5\n"
      // Two presses on the first piece and one on the second: the third press's look goes
      // to the second.
      "tap pi1\nexpect frame pi1 21\n"
      "tap pi1\nexpect frame pi1 3\n"
      "tap p2\nexpect frame p2 beef\nexpect frame pi1 3\n"
      // The fourth press sends that piece to its place and hands on to the next one.
      "tap p2\n"
      "expect sound goodJob\n"
      "expect collider p2 off\n"
      "expect collider p3 on\n"
      "wait 2.1\n"
      "expect near p2 -6.302099 0.1861483\n"
      "expect scale p2 0.526863 0.526863\n"
      // The count starts again, and runs on across pieces.
      "tap pi1\nexpect frame pi1 21\n"
      "tap p3\ntap p3\n"
      "expect frame p3 beef\n"
      "expect nosound goodJob\n"
      "tap p3\n"
      "expect sound goodJob\n"
      "expect collider p3 on\n");
}

}  // namespace
