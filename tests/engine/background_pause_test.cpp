#include <gtest/gtest.h>

#include "harness.h"

namespace tc::test {
namespace {

Routine wakesAfter(TestActor* a, double seconds) {
  co_await wait(seconds);
  a->note("woke");
}

// The app in the background: every step in between is a no-op, so the scene comes back
// exactly where it left and then runs at its usual pace, with nothing made up.
TEST(BackgroundPause, SimulationRoutinesTweensAndSoundsHoldThenGoOn) {
  Harness h;
  h.start("basic");
  TestActor& d = h.actor("Director");
  d.startRoutine("Wake", wakesAfter(&d, 1.0));
  d.moveXTo("Director", 6, 2.0, {.ease = Ease::Linear});
  d.playSound("Beeper");  // 2 s long
  h.seconds(0.5);
  const long long frameBefore = h.engine().frame();
  const float xBefore = h.obj("Director").worldPos().x;

  h.engine().pause();
  EXPECT_TRUE(h.engine().paused());
  EXPECT_TRUE(h.logged("paused in the background"));
  h.seconds(30);
  EXPECT_EQ(h.engine().frame(), frameBefore);
  EXPECT_FLOAT_EQ(h.obj("Director").worldPos().x, xBefore);
  EXPECT_EQ(countNoted("Director:woke"), 0);
  EXPECT_TRUE(d.isSoundPlaying("Beeper"));

  h.engine().resume();
  EXPECT_TRUE(h.logged("resumed"));
  h.frames(1);
  EXPECT_NEAR(h.obj("Director").worldPos().x, xBefore + 3.0f / 60, 1e-3)
      << "one step of motion after coming back, not a burst";
  h.seconds(0.45);
  EXPECT_EQ(countNoted("Director:woke"), 0);
  h.seconds(0.1);
  EXPECT_EQ(countNoted("Director:woke"), 1);
  EXPECT_TRUE(d.isSoundPlaying("Beeper")) << "the clip had 1.5 s left when it paused";
  h.seconds(1.0);
  EXPECT_FALSE(d.isSoundPlaying("Beeper"));
}

TEST(BackgroundPause, PauseAndResumeTwiceAreHarmless) {
  Harness h;
  h.start("basic");
  h.engine().pause();
  h.engine().pause();
  h.engine().resume();
  h.engine().resume();
  EXPECT_FALSE(h.engine().paused());
  const long long f = h.engine().frame();
  h.frames(2);
  EXPECT_EQ(h.engine().frame(), f + 2);
}

// The parents' corner asks through the same check as the links.
TEST(GrownUpCheck, RunsWhatWasAskedOnlyAfterAPassInTheSameScene) {
  Harness h;
  h.start("basic");
  int opened = 0;
  h.host().askGrownUp("parents' corner", [&] { ++opened; });
  Overlay& ov = h.engine().overlay();
  ASSERT_TRUE(ov.gateOpen());
  ov.gateCancel();
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(h.logged("parents' corner cancelled at the grown-up check"));

  h.host().askGrownUp("parents' corner", [&] { ++opened; });
  ov.gatePass();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(h.logged("parents' corner opened after the grown-up check"));

  // Asked in one scene and passed in the next: what was asked belongs to a scene now gone.
  h.host().askGrownUp("parents' corner", [&] { ++opened; });
  h.start("second");
  ov.gatePass();
  EXPECT_EQ(opened, 1);
}

TEST(GrownUpCheck, WithoutTheCheckRunsAtOnce) {
  Harness h({.parentalGate = false});
  h.start("basic");
  int opened = 0;
  h.host().askGrownUp("parents' corner", [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(h.engine().overlay().gateOpen());
}

TEST(AdFrequency, OffHoldsBackFullScreenCardsButNotTheBannerOrARewardAskedFor) {
  Overlay ov({});
  ov.setAdFrequency(AdFrequency::Off);
  ov.showInterstitial();
  EXPECT_FALSE(ov.interstitialOpen());
  EXPECT_EQ(ov.events().back(), "declined interstitial (advertising off)");
  ov.showBanner("top", "smart");
  EXPECT_EQ(ov.events().back(), "banner top smart");
  ov.showRewarded({});
  EXPECT_TRUE(ov.questionOpen()) << "a reward the child asks for is still offered";
  ov.closeRewardEarly();
  ov.setAdFrequency(AdFrequency::Normal);
  ov.showInterstitial();
  EXPECT_TRUE(ov.interstitialOpen());
}

}  // namespace
}  // namespace tc::test
