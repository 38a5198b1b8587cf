/*
 * Tests the layer that lets music and effects be switched off separately, on top of a headless
 * player whose clock moves only when told to. Sounds are started through the outer object, then
 * volumes are read from the inner one to see what was passed down. Switching a kind off sets its
 * volume to zero and leaves its sounds running.
 */
#include "platform/core/settings_audio.h"

#include <gtest/gtest.h>

#include "platform/core/headless_audio.h"

namespace tc {
namespace {

class SettingsAudioTest : public ::testing::Test {
 protected:
  HeadlessAudio inner{{{"music", 10.0}, {"tap", 0.5}}, [](const std::string&) {}};
  // Built from inner, so it must stay declared after it.
  SettingsAudio audio{inner};
};

TEST_F(SettingsAudioTest, EachKindGoesSilentAndComesBackAtItsOwnVolume) {
  const int tune = audio.play("music", true, 0.35f);
  const int tap = audio.play("tap", false, 0.8f);
  audio.setMusicOn(false);
  EXPECT_FLOAT_EQ(inner.volume(tune), 0);
  EXPECT_FLOAT_EQ(audio.heardVolume(tune), 0);
  EXPECT_FLOAT_EQ(inner.volume(tap), 0.8f) << "effects are their own switch";
  EXPECT_TRUE(audio.isPlaying(tune)) << "a silenced tune keeps its place";

  audio.setMusicOn(true);
  EXPECT_FLOAT_EQ(inner.volume(tune), 0.35f);
  audio.setEffectsOn(false);
  EXPECT_FLOAT_EQ(inner.volume(tap), 0);
  EXPECT_FLOAT_EQ(inner.volume(tune), 0.35f);
}

TEST_F(SettingsAudioTest, ASoundStartedWhileItsKindIsOffIsSilentButLastsItsLength) {
  audio.setEffectsOn(false);
  const int tap = audio.play("tap", false, 0.8f);
  EXPECT_FLOAT_EQ(inner.volume(tap), 0);
  EXPECT_TRUE(audio.isPlaying(tap));
  // The clip lasts 0.5 s, so 0.6 s takes it past its end even though it was silent throughout.
  audio.advance(0.6);
  EXPECT_FALSE(audio.isPlaying(tap));
  EXPECT_FLOAT_EQ(audio.heardVolume(tap), 0);
  // A volume change while off is remembered for when it comes back on.
  const int again = audio.play("tap", true, 0.8f);
  // This sound obeys the effects switch although it was started with true, like the tune.
  audio.setVolume(again, 0.5f);
  EXPECT_FLOAT_EQ(inner.volume(again), 0);
  audio.setEffectsOn(true);
  EXPECT_FLOAT_EQ(inner.volume(again), 0.5f);
}

TEST_F(SettingsAudioTest, PausedClipsHoldTheirPlace) {
  const int tap = audio.play("tap", false, 1);
  audio.advance(0.2);
  audio.pauseAll();
  audio.advance(5);
  EXPECT_TRUE(audio.isPlaying(tap));
  audio.resumeAll();
  // Now 0.4 s of the 0.5 s has played, as the 5 s spent paused do not count; the last step makes
  // it 0.6 s.
  audio.advance(0.2);
  EXPECT_TRUE(audio.isPlaying(tap));
  audio.advance(0.2);
  EXPECT_FALSE(audio.isPlaying(tap));
}

}  // namespace
}  // namespace tc
