/*
 * Checks sounds and particle effects from the script's call down to what is played or drawn. Each
 * sounding object has one voice, which a new play restarts and which ends with its clip, a stop,
 * or the loss of its object. Effects are put on an object by hand, played through the harness's
 * operations and judged by the live particle count and the draw list.
 */
#include <gtest/gtest.h>

#include "harness.h"

namespace tc::test {
namespace {

class SoundAndEffects : public ::testing::Test {
 protected:
  void SetUp() override { h.start("basic"); }
  TestActor& d() { return h.actor("Director"); }
  bool playing(const char* name) { return h.engine().isSoundPlaying(h.obj(name)); }
  Harness h;
};

TEST_F(SoundAndEffects, SoundsPlayNowOrLaterAndStop) {
  d().playSound("Beeper");  // "long" lasts two seconds
  EXPECT_EQ(h.soundsOf("Beeper"), 1);
  EXPECT_TRUE(playing("Beeper"));
  h.seconds(2.1);
  EXPECT_FALSE(playing("Beeper")) << "a clip ends after its length";

  d().playSoundAfter("Beeper", 0.5f);
  EXPECT_TRUE(playing("Beeper")) << "a sound waiting to play counts as playing";
  // 29 frames are one short of the half second, and the two below carry it past.
  h.frames(29);
  EXPECT_EQ(h.soundsOf("Beeper"), 1);
  h.frames(2);
  EXPECT_EQ(h.soundsOf("Beeper"), 2);

  d().stopSound("Beeper");
  EXPECT_FALSE(playing("Beeper"));
  d().playSoundAfter("Beeper", 0.5f);
  // The stop comes before the delay is over, so the play count must still be 2 a second later.
  d().stopSound("Beeper");
  h.seconds(1);
  EXPECT_EQ(h.soundsOf("Beeper"), 2) << "stopping drops a delayed play";
}

TEST_F(SoundAndEffects, PlayingAgainRestartsTheOneVoice) {
  d().playSound("Beeper");
  h.seconds(1.5);
  d().playSound("Beeper");
  // 2.5 s after the first play, which would have ended at 2 s, but just 1 s into the second.
  h.seconds(1);
  EXPECT_TRUE(playing("Beeper")) << "the second play runs its full length";
  EXPECT_EQ(h.audio.played().size(), 3u) << "music, then two plays";
}

TEST_F(SoundAndEffects, ASceneChangeStopsItsSoundsButNotASurvivorsMusic) {
  d().playSound("Beeper");
  GameObject& music = h.obj("Music");
  EXPECT_TRUE(h.engine().isSoundPlaying(music)) << "it plays on start";
  d().loadScene("second");
  h.frames(1);
  EXPECT_TRUE(h.engine().isSoundPlaying(music));
  // Asked by clip name, because the new scene has a Beeper of its own and a lookup by object would
  // find that one.
  EXPECT_FALSE(h.audio.isClipPlaying("long"));
  EXPECT_TRUE(h.audio.isClipPlaying("tune"));
}

TEST_F(SoundAndEffects, DestroyingAnObjectStopsItsSound) {
  d().playSound("Beeper");
  d().destroyObject("Beeper");
  h.frames(1);
  EXPECT_FALSE(h.audio.isClipPlaying("long"));
}

TEST(Effects, BurstsFadeOutAndStreamsRunUntilStopped) {
  Harness h;
  h.start("second");
  GameObject& spot = h.obj("Marker");
  // Marker is given its effect here, with an emitter that starts out empty.
  spot.effect = EffectComp{"burst", false, h.engine().content().preset("burst"), {}};
  spot.localPos = {2, 1, 0};
  h.operations().playEffect(spot);
  h.frames(1);
  EXPECT_EQ(spot.effect->emitter.count(), 12u);
  const DrawList list = h.engine().drawList();
  // 12 particles and at least one item of the scene itself. The particles come last, which is why
  // back() is one of them.
  ASSERT_GE(list.items.size(), 13u);
  EXPECT_NEAR(list.items.back().x, 2, 0.2) << "particles start at the emitter";
  h.seconds(1);
  EXPECT_EQ(spot.effect->emitter.count(), 0u);

  spot.effect = EffectComp{"stream", false, h.engine().content().preset("stream"), {}};
  h.operations().playEffect(spot);
  h.seconds(3);
  EXPECT_GT(spot.effect->emitter.count(), 30u);
  h.operations().stopEffect(spot);
  // Stopping ends the supply but leaves the flying particles to live out their time, hence the
  // wait before the count is 0.
  h.seconds(1.1);
  EXPECT_EQ(spot.effect->emitter.count(), 0u);

  h.operations().playEffect(h.obj("Director"));
  EXPECT_TRUE(h.logged("object \"Director\" has no particle effect"));
}

// A scene that looks twice as close draws its sprites twice as big, but a particle keeps the
// size it has on the screen everywhere else (crumbs at a bite), while it flies in the world.
TEST(Effects, ParticlesKeepTheirScreenSizeWhereTheCameraLooksCloser) {
  Harness h;
  h.start("second");
  // Half the view height means everything is seen twice as large.
  h.engine().scene()->camera.height = kViewHeight / 2;
  GameObject& spot = h.obj("Marker");
  spot.effect = EffectComp{"burst", false, h.engine().content().preset("burst"), {}};
  spot.localPos = {2, 1, 0};
  h.operations().playEffect(spot);
  h.frames(1);
  const DrawList list = h.engine().drawList();
  ASSERT_GE(list.items.size(), 12u);
  // Takes the last 12 items, which are the burst's particles.
  for (size_t i = list.items.size() - 12; i < list.items.size(); ++i) {
    const DrawItem& q = list.items[i];
    // Scaled with the camera, they would be 0.4 to 0.6 wide; the slack below 0.2 allows for a
    // slight shrink in the first frame.
    EXPECT_GE(q.width, 0.19f) << "burst sizes are 0.2 to 0.3 on the screen";
    EXPECT_LE(q.width, 0.3f);
    // World x 2 seen at twice the scale lands at 4, and the tolerance doubles with it.
    EXPECT_NEAR(q.x, 4, 0.4) << "at the emitter, seen twice as far from the middle";
  }
}

}  // namespace
}  // namespace tc::test
