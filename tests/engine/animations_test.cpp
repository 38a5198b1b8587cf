/*
 * Steps the "anims" scene a fixed number of frames at a time and checks how far tweens, timers,
 * paths and picture clips have got. Each test starts the scene afresh, gives its orders through
 * the script on Director and moves time on with h.frames, 60 frames to a second. Positions, scales
 * and frame names are then read back, while notes and log lines show which callbacks ran and how
 * often. The frame counts are part of what is tested: changing one shifts the values expected
 * after it.
 */
#include <gtest/gtest.h>

#include "harness.h"

namespace tc::test {
namespace {

class Animations : public ::testing::Test {
 protected:
  void SetUp() override { h.start("anims"); }
  TestActor& d() { return h.actor("Director"); }
  float moverX() { return h.obj("Mover").worldPos().x; }
  Harness h;
};

TEST_F(Animations, PlayGroupStartsOnceEvenWhenAskedEveryFrame) {
  d().onUpdate = [](TestActor& a) { a.playGroup("1"); };
  h.frames(30);
  EXPECT_NEAR(moverX(), 2, 1e-3) << "asking again does not restart it";
  EXPECT_EQ(countNoted("Director:ping"), 1) << "onStart runs once";
  h.frames(30);
  EXPECT_FLOAT_EQ(moverX(), 4);
  EXPECT_EQ(countNoted("Director:count 1"), 1);
  EXPECT_FALSE(h.obj("Second").activeSelf) << "onComplete's engine actions ran";
  EXPECT_EQ(h.soundsOf("Mover"), 1);
  // Director still asks for the group in every frame here. With x put back to 0 by hand, a
  // restart, or a finished tween still writing its end value, would move it off 0 again.
  h.obj("Mover").localPos.x = 0;
  h.frames(60);
  EXPECT_FLOAT_EQ(moverX(), 0) << "a finished animation stays finished";
  EXPECT_EQ(countNoted("Director:count 1"), 1);
}

TEST_F(Animations, GroupMembersKeepTheirOwnDelays) {
  d().playGroup("1");
  h.frames(30);
  // One call started the whole group, yet at 0.5 s Second has not begun to grow; at 0.75 s it is
  // at 1.5.
  EXPECT_FLOAT_EQ(h.obj("Second").localScale.x, 1);
  h.frames(15);
  EXPECT_NEAR(h.obj("Second").localScale.x, 1.5f, 1e-3);
}

TEST_F(Animations, PauseGroupHoldsAndPlayGroupResumes) {
  d().playGroup("1");
  h.frames(15);
  d().pauseGroup("1");
  h.frames(60);
  EXPECT_NEAR(moverX(), 1, 1e-3);
  EXPECT_EQ(countNoted("Director:count 1"), 0);
  d().playGroup("1");
  // 15 frames before the pause and 45 after it make the full 60; the 60 spent paused do not count.
  h.frames(45);
  EXPECT_FLOAT_EQ(moverX(), 4);
  EXPECT_EQ(countNoted("Director:count 1"), 1);
}

TEST_F(Animations, TimersAndAutoplayCallTheirActions) {
  h.frames(15);
  EXPECT_TRUE(h.logged("autoplay done"));
  d().playGroup("2");
  h.frames(59);
  // The group's action is due at exactly one second, so frame 59 must not run it and frame 60
  // must.
  EXPECT_FALSE(h.logged("group two done"));
  h.frames(1);
  EXPECT_TRUE(h.logged("group two done"));
  d().playGroup("no such group");  // names nothing: nothing happens
  h.frames(1);
}

TEST_F(Animations, AMissingObjectInAWiredOperationStopsOnlyThatOperation) {
  d().playGroup("3");
  h.frames(1);
  EXPECT_TRUE(
      h.logged("missing object \"nothing-here\" in scene \"anims\", script TestActor, "
               "operation lookForNothing"))
      << h.allLog();
  EXPECT_EQ(countNoted("Director:after the missing object"), 0);
  EXPECT_TRUE(h.logged("three goes on")) << "the next action still runs";
}

TEST_F(Animations, AnimatorSwitchesOnAndOffWhereItStands) {
  GameObject& s = h.obj("Spinner");
  h.frames(30);
  EXPECT_FLOAT_EQ(s.localRot.z, 0) << "off at the start";
  d().setAnimatorEnabled("Spinner", true);
  h.frames(15);
  EXPECT_NEAR(s.localRot.z, 90, 1e-2);
  d().setAnimatorEnabled("Spinner", false);
  h.frames(30);
  EXPECT_NEAR(s.localRot.z, 90, 1e-2);
  d().setAnimatorEnabled("Spinner", true);
  h.frames(15);
  EXPECT_NEAR(s.localRot.z, 180, 1e-2) << "on again, it goes on from there";
  // 90 degrees in 15 frames is a full turn in 60, so 300 frames are five whole turns and end at
  // the same angle.
  h.frames(60 * 5);
  EXPECT_NEAR(s.localRot.z, 180, 1e-2) << "and loops for ever";
}

TEST_F(Animations, PathRunsThroughItsPointsAndCompletes) {
  d().playPath("Walker");
  // It starts where the walker stands: four units to the corner, two more up.
  h.frames(40);
  // Six units in 60 frames is 0.1 a frame, so frame 40 lands exactly on the corner.
  EXPECT_NEAR(h.obj("Walker").worldPos().x, 2, 1e-3);
  EXPECT_NEAR(h.obj("Walker").worldPos().y, 0, 1e-3);
  EXPECT_EQ(countNoted("Director:count 7"), 0);
  h.frames(20);
  EXPECT_EQ(h.obj("Walker").worldPos(), (Vec3{2, 2, 0}));
  EXPECT_EQ(countNoted("Director:count 7"), 1);
}

TEST_F(Animations, PlayAnimationContinuesARunningOrPausedClip) {
  d().playAnimation("Flip");
  h.frames(12);  // 10 fps: 0.2 s is the third frame
  EXPECT_EQ(d().currentFrame("Flip"), "f3");
  d().playAnimation("Flip");
  h.frames(1);
  EXPECT_EQ(d().currentFrame("Flip"), "f3") << "playing a running clip does not restart it";
  d().pauseAnimation("Flip");
  h.frames(30);
  EXPECT_EQ(d().currentFrame("Flip"), "f3");
  d().playAnimation("Flip");
  // 12 + 1 + 6 running frames are about 0.32 s, the fourth picture. Had the clip restarted on
  // resuming, 6 frames would only have reached f2.
  h.frames(6);
  EXPECT_EQ(d().currentFrame("Flip"), "f 4") << "nor does playing a paused one";
  h.frames(60);
  EXPECT_EQ(d().currentFrame("Flip"), "f 4") << "a clip without loop ends on its last frame";
  d().playAnimation("Flip");
  EXPECT_EQ(d().currentFrame("Flip"), "f1") << "a finished clip plays again from the start";
}

TEST_F(Animations, FrameAnimatorOffHoldsTheFrameAndStopRewinds) {
  d().playAnimation("Flip");
  h.frames(6);
  d().setFrameAnimatorEnabled("Flip", false);
  h.frames(30);
  EXPECT_EQ(d().currentFrame("Flip"), "f2");
  d().setFrameAnimatorEnabled("Flip", true);
  h.frames(6);
  EXPECT_EQ(d().currentFrame("Flip"), "f3");
  d().stopAnimation("Flip");
  d().resumeAnimation("Flip");  // resumes only a paused clip
  h.frames(30);
  EXPECT_EQ(d().currentFrame("Flip"), "f3");
  d().setSprite("Flip", "f 4");
  EXPECT_EQ(d().currentFrame("Flip"), "f 4");
  d().setSprite("Flip", "f9");
  EXPECT_EQ(d().currentFrame("Flip"), "f 4") << "an unknown frame is refused";
  EXPECT_TRUE(h.logged("no frame \"f9\""));
}

}  // namespace
}  // namespace tc::test
