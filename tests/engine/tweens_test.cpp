/*
 * Checks tweens by running the engine in steps of 1/60 s and comparing positions, angles, scales
 * and colours with values worked out by hand. Linear easing is used wherever a point along the way
 * is checked, so that it is a plain fraction of the distance. A tween is started through the
 * Director, takes its first step in the next frame and calls done in the frame it ends.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/core/easing.h"

namespace tc::test {
namespace {

// Allows for the rounding that adds up over many steps; end values are mostly compared more
// tightly.
constexpr float kTol = 1e-4f;

class Tweens : public ::testing::Test {
 protected:
  void SetUp() override { h.start("basic"); }
  TestActor& d() { return h.actor("Director"); }
  float boxX() { return h.obj("Box").worldPos().x; }
  Harness h;
};

TEST_F(Tweens, RunsForItsDurationAndCompletesOnce) {
  int done = 0;
  d().moveXTo("Box", 4, 1, {.ease = Ease::Linear, .done = [&] { ++done; }});
  EXPECT_FLOAT_EQ(boxX(), 0) << "nothing moves before the next update";
  h.frames(30);
  EXPECT_NEAR(boxX(), 2, kTol);
  // 59 of 60 frames have run, so done must still be 0; the next frame finishes the second.
  h.frames(29);
  EXPECT_EQ(done, 0);
  h.frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(boxX(), 4);
  h.frames(60);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(h.engine().tweens().running(&h.obj("Box")), 0u);
}

TEST_F(Tweens, DelayHoldsTheStartValueUntilItEnds) {
  int done = 0;
  h.obj("Box").localPos.x = 1;
  d().moveXTo("Box", 3, 1, {.delay = 0.5f, .ease = Ease::Linear, .done = [&] { ++done; }});
  h.frames(20);
  // Moved while the delay still runs, to tell apart a start value read at the call from one read
  // when the delay ends.
  h.obj("Box").localPos.x = -1;  // the tween starts from where the object is when the delay ends
  h.frames(10);
  EXPECT_NEAR(boxX(), -1, kTol);
  h.frames(30);
  // Halfway from -1 to 3 is 1. Had the start been taken at the call, it would be 2.
  EXPECT_NEAR(boxX(), 1, kTol);
  EXPECT_EQ(done, 0);
  h.frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(boxX(), 3);
}

TEST_F(Tweens, DurationZeroAppliesOnTheNextUpdate) {
  int done = 0;
  d().rotateTo("Box", {0, 0, 30}, 0, {.done = [&] { ++done; }});
  d().scaleTo("Box", {2, 3, 1}, 0);
  EXPECT_FLOAT_EQ(h.obj("Box").localRot.z, 0);
  EXPECT_EQ(done, 0);
  h.frames(1);
  EXPECT_FLOAT_EQ(h.obj("Box").localRot.z, 30);
  EXPECT_EQ(h.obj("Box").localScale, (Vec3{2, 3, 1}));
  EXPECT_EQ(done, 1);

  // With a delay, at once means at the end of the delay.
  d().moveXTo("Box", 8, 0, {.delay = 1});
  // One frame short of the one-second delay, so the box has not moved yet.
  h.frames(59);
  EXPECT_FLOAT_EQ(boxX(), 0);
  h.frames(1);
  EXPECT_FLOAT_EQ(boxX(), 8);
}

TEST_F(Tweens, EveryEaseStartsAtZeroAndEndsAtOne) {
  const Ease all[] = {Ease::Linear,     Ease::InQuad,     Ease::OutQuad,  Ease::InOutQuad,
                      Ease::OutCubic,   Ease::InOutCubic, Ease::InBack,   Ease::OutBack,
                      Ease::OutElastic, Ease::OutBounce,  Ease::InOutSine};
  for (Ease e : all) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_FLOAT_EQ(applyEase(e, 0), 0);
    // Values just inside both ends are checked too, as a curve could return exact ends and still
    // jump next to them.
    EXPECT_NEAR(applyEase(e, 1e-6f), 0, 1e-3);
    EXPECT_NEAR(applyEase(e, 1 - 1e-6f), 1, 2e-3);
    EXPECT_FLOAT_EQ(applyEase(e, 1), 1);
  }
  // The shapes a scene can see: out-back overshoots, in-back dips, elastic rings.
  EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(applyEase(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(applyEase(Ease::OutElastic, 0.15f), 1.0f);
  // 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_FLOAT_EQ(applyEase(Ease::OutQuad, 0.5f), 0.75f);

  Ease parsed{};
  EXPECT_TRUE(parseEase("outElastic", parsed));
  EXPECT_EQ(parsed, Ease::OutElastic);
  // Names are case sensitive and begin with a small letter.
  EXPECT_FALSE(parseEase("OutElastic", parsed));
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndLandsExactly) {
  d().moveXTo("Box", 4, 1);
  h.frames(30);
  // At half time out-quad has covered 0.75 of the way, and 0.75 * 4 = 3.
  EXPECT_NEAR(boxX(), 3, kTol);
  d().rotateTo("Box", {0, 0, 90}, 0.5f, {.ease = Ease::OutElastic});
  // These 30 frames end the half-second turn and also the second half of the move, which is still
  // running.
  h.frames(30);
  EXPECT_FLOAT_EQ(h.obj("Box").localRot.z, 90) << "an overshooting curve still ends on the target";
  EXPECT_FLOAT_EQ(boxX(), 4);
}

// One row of the loop test; atEnd is the x at which the box must rest after the last pass.
struct LoopCase {
  int loops;
  bool yoyo;
  float atEnd;
};

TEST_F(Tweens, LoopsRestartOrYoyoAndEndWhereTheirCountSays) {
  const LoopCase cases[] = {
      {2, false, 4},  // restart: the second pass runs 0 -> 4 again
      {2, true, 0},   // yoyo: the second pass runs back and ends at the start
      {3, true, 4},   // an odd yoyo count ends at the far end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << (c.yoyo ? " yoyo" : " restart"));
    // The case before leaves the box at 4 or 0, and a tween starts from where its object is.
    h.obj("Box").localPos = {};
    int done = 0;
    d().moveXTo("Box", 4, 1,
                {.ease = Ease::Linear, .loops = c.loops, .yoyo = c.yoyo, .done = [&] { ++done; }});
    h.frames(75);
    // 75 frames are one pass and 15 of the next 60: a restart is at 1, and a yoyo coming back from
    // 4 is at 3.
    EXPECT_NEAR(boxX(), c.yoyo ? 3 : 1, kTol) << "a quarter into the second pass";
    // Stops one frame before the end: 75 + (2 * 60 - 76) = 119 of 120 for two loops.
    h.frames(c.loops * 60 - 76);
    EXPECT_EQ(done, 0);
    h.frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(boxX(), c.atEnd);
  }
}

TEST_F(Tweens, EndlessYoyoKeepsSwingingBetweenItsEnds) {
  bool finished = false;
  d().moveXTo("Box", 2, 0.5f,
              {.ease = Ease::Linear, .loops = -1, .yoyo = true, .done = [&] { finished = true; }});
  // Both begin outside the range of the swing, so the first frame replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 600; ++i) {
    h.frames(1);
    lo = std::min(lo, boxX());
    hi = std::max(hi, boxX());
  }
  EXPECT_FALSE(finished);
  EXPECT_NEAR(lo, 0, 1e-3);
  EXPECT_NEAR(hi, 2, 1e-3);
  // 600 frames are 20 passes of 30, an even number, so the box is back at 0; 15 more take it
  // halfway to 2.
  h.frames(15);
  EXPECT_NEAR(boxX(), 1, 1e-3) << "ten seconds on, a quarter second into a pass";
}

TEST_F(Tweens, TheTweenStartedLaterDecides) {
  d().moveXTo("Box", 4, 2, {.ease = Ease::Linear});
  h.frames(30);
  d().moveXTo("Box", -3, 1, {.ease = Ease::Linear});
  h.frames(30);
  // The first tween alone would be at 2 here. The later one started from 1 and is halfway to -3,
  // at -1.
  EXPECT_LT(boxX(), 0) << "the later tween wins while both run";
  h.frames(30);
  EXPECT_FLOAT_EQ(boxX(), -3);
}

TEST_F(Tweens, SpeedBasedDurationIsDistanceOverSpeed) {
  int done = 0;
  h.obj("Box").localPos = {-3, 0, 0};
  // With speedBased the third argument is units per second: 6 units at 3 per second take 2 s, or
  // 120 frames.
  d().moveXTo("Box", 3, 3, {.ease = Ease::Linear, .speedBased = true, .done = [&] { ++done; }});
  h.frames(60);
  EXPECT_NEAR(boxX(), 0, kTol);
  h.frames(60);
  EXPECT_EQ(done, 1);
  // Rotation speed is in degrees per second.
  d().rotateTo("Box", {0, 0, -90}, 45, {.ease = Ease::Linear, .speedBased = true});
  h.frames(60);
  // 90 degrees at 45 per second take 2 s, so one second covers half of the turn.
  EXPECT_NEAR(h.obj("Box").localRot.z, -45, 1e-3);
}

TEST_F(Tweens, JumpsHopTheGivenCountAndHeight) {
  // Two hops of height 1.5 share one second, so each takes 30 frames and peaks after 15.
  d().jumpTo("Box", {4, 0, 0}, 1.5f, 2, 1, {.ease = Ease::Linear});
  h.frames(15);  // top of the first hop
  EXPECT_NEAR(h.obj("Box").worldPos().y, 1.5f, 1e-3);
  EXPECT_NEAR(boxX(), 1, kTol);
  h.frames(15);  // between hops
  EXPECT_NEAR(h.obj("Box").worldPos().y, 0, 1e-3);
  h.frames(15);
  EXPECT_NEAR(h.obj("Box").worldPos().y, 1.5f, 1e-3);
  h.frames(15);
  EXPECT_EQ(h.obj("Box").worldPos(), (Vec3{4, 0, 0}));

  // A local jump moves in the parent's space.
  d().localJumpTo("Kid", {0, 0, 0}, 1, 1, 0.5f);
  h.frames(30);
  EXPECT_EQ(h.obj("Kid").localPos, (Vec3{0, 0, 0}));
  // Local zero is the parent's own place, (2, 1).
  EXPECT_NEAR(h.obj("Kid").worldPos().x, 2, kTol);
  EXPECT_NEAR(h.obj("Kid").worldPos().y, 1, kTol);
}

TEST_F(Tweens, LocalMovesWorkInTheParentsSpace) {
  // Parent sits at (2, 1), turned 90 degrees and scaled 2: local x runs up the screen.
  d().localMoveXTo("Kid", 2, 0);
  // Both tweens run in the same frame on one object, so each must write its own axis and leave the
  // other alone.
  d().localMoveYTo("Kid", -1, 0);
  h.frames(1);
  EXPECT_EQ(h.obj("Kid").localPos, (Vec3{2, -1, 0}));
  // Local (2, -1) scaled by 2 is (4, -2), turned 90 degrees it is (2, 4), and the parent's (2, 1)
  // makes it (4, 5).
  EXPECT_NEAR(h.obj("Kid").worldPos().x, 4, kTol);
  EXPECT_NEAR(h.obj("Kid").worldPos().y, 5, kTol);
  d().moveTo("Kid", {0, 0, 0}, 0);
  h.frames(1);
  EXPECT_NEAR(h.obj("Kid").worldPos().x, 0, kTol);
  EXPECT_NEAR(h.obj("Kid").worldPos().y, 0, kTol);
}

TEST_F(Tweens, SpriteScaleLeavesTheChildrenAlone) {
  d().spriteScaleTo("Kid", {3, 3, 1}, 0);
  h.frames(1);
  EXPECT_EQ(h.obj("Kid").sprite->scale, (Vec3{3, 3, 1}));
  // Scaling the sprite stays with the sprite, while scaleTo below passes its 3 down to the child
  // and turns 2 into 6.
  EXPECT_EQ(h.obj("Grandkid").worldScale(), (Vec3{2, 2, 1}));
  d().scaleTo("Kid", {3, 3, 1}, 0);
  h.frames(1);
  EXPECT_EQ(h.obj("Grandkid").worldScale(), (Vec3{6, 6, 1}));
}

TEST_F(Tweens, PauseTweensHoldsOnlyTheSpriteAndPlayForwardGoesOn) {
  d().colorTo("Box", {1, 0, 0, 0}, 1, {.ease = Ease::Linear});
  d().moveXTo("Box", 4, 1, {.ease = Ease::Linear});
  h.frames(30);
  d().pauseTweens("Box");
  // Takes the move to its end while the colour is held at half, so the two kinds of tween are told
  // apart.
  h.frames(30);
  EXPECT_NEAR(h.obj("Box").sprite->tint.a, 0.5f, 1e-3) << "the colour holds";
  EXPECT_FLOAT_EQ(boxX(), 4) << "the move is not a sprite tween";
  d().playForward("Box");
  // A quarter second more of the one-second fade takes alpha from 0.5 to 0.25; time spent paused
  // does not count.
  h.frames(15);
  EXPECT_NEAR(h.obj("Box").sprite->tint.a, 0.25f, 1e-3) << "it goes on from where it stood";
  EXPECT_NEAR(h.obj("Box").sprite->tint.g, 0.25f, 1e-3);
}

TEST_F(Tweens, CompletionRunsAfterTheScriptWasRemoved) {
  TestActor& kid = h.actor("Kid");
  kid.onStart = [](TestActor& a) {
    // The callback uses its actor after the script has been removed from the object, so the actor
    // has to stay alive until the tween is done with it.
    a.moveXTo("Box", 1, 0.5f, {.done = [&a] { a.note("moved"); }});
    a.removeScript("Kid", "TestActor");
  };
  h.frames(2);
  EXPECT_EQ(h.obj("Kid").scriptOf("TestActor"), nullptr) << "removal has taken effect";
  h.frames(40);
  EXPECT_EQ(countNoted("Kid:moved"), 1);
}

TEST_F(Tweens, ADestroyedTargetEndsItsTweensQuietly) {
  int done = 0;
  d().moveXTo("Box", 4, 1, {.done = [&] { ++done; }});
  h.frames(10);
  d().destroyObject("Box");
  // Beyond the tween's one second, so a completion that still fired would have been counted.
  h.frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(h.engine().find("Box"), nullptr);
  // The tween itself must be dropped too, not just its callback, or it would keep pointing at the
  // destroyed box.
  EXPECT_EQ(h.engine().tweens().size(), 0u);
}

}  // namespace
}  // namespace tc::test
