/*
 * Checks the SDL mixer player against real files in a temporary folder, mostly on SDL's dummy
 * driver, which needs no sound hardware. The fixture writes a short tone and a table of lengths,
 * and each test picks its driver through the environment before it builds a player, since the
 * player may open its device at once. With a device, the tests follow handles through reused
 * channels, streaming, pausing and the letting go of decoded clips. With a driver name that does
 * not exist, the player falls back on the table of lengths and a clock the test moves by hand.
 */
#include "platform/sdl/mixer_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tc {
namespace {

namespace fs = std::filesystem;

// A quiet 16-bit mono tone. The mixer tells formats by their bytes, not the
// file name, so a WAV stands in for an Ogg clip without an encoder.
void writeTone(const fs::path& path, double seconds) {
  // At this rate a 3 s tone has 66150 samples of two bytes each, 132300 bytes of data. The sizes
  // in the header are worked out from the sample count, so they must change together with the
  // sample format.
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  // Numbers are written in the machine's own byte order, which is the order WAV wants on a
  // little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the 44-byte header, plus
  // the samples.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // Goes through a signed type first because half the wave is negative: -800 becomes 0xFCE0, the
    // same bits a signed sample has. A peak of 800 out of 32767 keeps the tone quiet.
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(800 * std::sin(i * 0.05))));
  }
}

// Gives each test its own content folder and puts the driver variable back afterwards. Players are
// locals of the test body, so they are gone before TearDown deletes their files, and before the
// log they write to.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id too: several checkouts may run the suite on one machine at once.
    root_ = fs::temp_directory_path() /
            (std::string("tc_mixer_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
             std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "sounds");
    writeTone(root_ / "sounds" / "tap.ogg", 0.3);
    // "tune" has a length here but no file: enough for a player without a device, while the
    // streaming test writes the file itself.
    std::ofstream(root_ / "sounds" / "sounds.json") << R"({"tap": 0.3, "tune": 2.0})";
    // Copied into a string at once, because a later setenv may invalidate the pointer getenv
    // returned.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    if (old) oldDriver_ = old;
  }
  // Runs after a skipped test too, so the driver chosen by one test does not reach the next.
  void TearDown() override {
    if (oldDriver_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
    }
    fs::remove_all(root_);
  }
  MixerAudio::Log sink() {
    return [this](std::string m) { log_.push_back(std::move(m)); };
  }

  fs::path root_;
  // Empty when the variable was not set, which TearDown answers by unsetting it.
  std::string oldDriver_;
  std::vector<std::string> log_;
};

// A handle names one start of a clip, not the channel it ran on. Otherwise an old handle could
// report on, or stop, whatever plays there next.
TEST_F(MixerAudioTest, HandleOfAReusedChannelReadsAsFinished) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(root_.string(), sink());
  if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";

  const int first = audio.play("tap", true, 0.5f);
  ASSERT_GT(first, 0);
  EXPECT_TRUE(audio.isPlaying(first));
  audio.stop(first);
  EXPECT_FALSE(audio.isPlaying(first));
  const int second = audio.play("tap", true, 0.5f);  // takes the freed channel
  ASSERT_GT(second, 0);
  EXPECT_NE(second, first);
  EXPECT_TRUE(audio.isPlaying(second));
  EXPECT_FALSE(audio.isPlaying(first)) << "the old handle must not see the new sound";
  audio.stop(first);
  EXPECT_TRUE(audio.isPlaying(second)) << "stopping a stale handle leaves the new sound";

  // Every channel busy: the extra clip is skipped, with one log line, and the rest play on.
  std::vector<int> handles{second};
  // Starts at 1 because `second` already holds a channel, so kChannels clips are now running. All
  // loop, so none frees its channel by ending.
  for (int i = 1; i < MixerAudio::kChannels; ++i) handles.push_back(audio.play("tap", true, 1));
  log_.clear();
  EXPECT_EQ(audio.play("tap", false, 1), 0);
  EXPECT_EQ(audio.play("tap", false, 1), 0);
  EXPECT_EQ(log_.size(), 1u);
  for (int h : handles) EXPECT_TRUE(audio.isPlaying(h));
  EXPECT_FALSE(audio.isPlaying(0));
}

// Decoded clips past a few seconds of sound are let go, the one used longest ago first; one
// still playing is never let go, and a clip let go plays again when asked.
TEST_F(MixerAudioTest, ClipsPastTheBudgetAreLetGoButNeverWhilePlaying) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const char* name : {"a", "b", "c", "d"})
    writeTone(root_ / "sounds" / (std::string(name) + ".ogg"), 3.0);  // ~0.5 MiB decoded
  MixerAudio audio(root_.string(), sink());
  if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";

  // Not looped, so the plays below have to be done within its 3 s for the check after them to
  // hold.
  const int playing = audio.play("a", false, 1);
  ASSERT_GT(playing, 0);
  // The second round asks again for clips that the first may have pushed out, so loading afresh is
  // covered while "a" still plays.
  for (const char* name : {"b", "c", "d", "b", "c", "d"}) {
    const int h = audio.play(name, false, 1);
    ASSERT_GT(h, 0) << name;
    audio.stop(h);
  }
  EXPECT_TRUE(audio.isPlaying(playing)) << "the playing clip was kept";
  audio.stop(playing);
  for (const char* name : {"a", "b", "c", "d"}) {
    const int h = audio.play(name, false, 1);
    EXPECT_TRUE(h > 0 && audio.isPlaying(h)) << name << " plays again";
    audio.stop(h);
  }
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// Opened later (on the engine's thread at start-up), or by the first sound if nobody did.
TEST_F(MixerAudioTest, ADeviceOpenedLaterOpensOnceByOpenOrByTheFirstSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    MixerAudio audio(root_.string(), sink(), {}, MixerAudio::Opening::Later);
    EXPECT_FALSE(audio.hasDevice());
    // A handle other than 0, asked about before there is any device, must simply read as not
    // playing.
    EXPECT_FALSE(audio.isPlaying(1 << 6));
    audio.open();
    if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";
    // Opening a second time must leave a player that still works.
    audio.open();
    EXPECT_TRUE(audio.isPlaying(audio.play("tap", true, 1)));
  }
  // The inner block has destroyed the first player, so this one starts without a device, and
  // play() has to open it.
  MixerAudio audio(root_.string(), sink(), {}, MixerAudio::Opening::Later);
  const int h = audio.play("tap", true, 1);
  EXPECT_TRUE(audio.hasDevice());
  EXPECT_TRUE(audio.isPlaying(h));
  EXPECT_TRUE(log_.empty());
}

TEST_F(MixerAudioTest, ALongLoopingClipIsStreamedAndAnswersLikeAChannel) {
  writeTone(root_ / "sounds" / "tune.ogg", 2.0);  // past the size that streams
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(root_.string(), sink());
  if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";

  const int tune = audio.play("tune", true, 0.4f);
  const int tap = audio.play("tap", true, 1);
  ASSERT_GT(tune, 0);
  ASSERT_GT(tap, 0);
  EXPECT_TRUE(audio.isPlaying(tune));
  // The volume and pause calls are only checked for leaving the stream's handle valid; loudness is
  // not measured.
  audio.setVolume(tune, 0.1f);
  audio.pauseAll();
  EXPECT_TRUE(audio.isPlaying(tune)) << "paused, not ended";
  audio.resumeAll();
  audio.stop(tap);
  EXPECT_TRUE(audio.isPlaying(tune)) << "stopping an effect leaves the music";
  // A second start replaces the stream: the first handle reads as finished.
  const int again = audio.play("tune", true, 0.4f);
  EXPECT_NE(again, tune);
  EXPECT_FALSE(audio.isPlaying(tune));
  audio.stop(tune);
  EXPECT_TRUE(audio.isPlaying(again)) << "a stale handle stops nothing";
  audio.stop(again);
  EXPECT_FALSE(audio.isPlaying(again));
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(MixerAudioTest, MissingClipLogsOnceAndGivesNoHandle) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(root_.string(), sink());
  if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  // Drops anything logged while the player was built, so the count below covers the two plays
  // alone.
  log_.clear();
  // Here a missing clip gives 0, unlike HeadlessAudio, which hands out a handle that is never
  // playing.
  EXPECT_EQ(audio.play("nope", false, 1), 0);
  EXPECT_EQ(audio.play("nope", true, 1), 0);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("nope"), std::string::npos);
}

TEST_F(MixerAudioTest, WithoutADeviceClipsLastTheirKnownLength) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  double clock = 100;
  // The clock is read through a reference, so adding to the variable moves the player's time
  // without waiting.
  MixerAudio audio(root_.string(), sink(), [&] { return clock; });
  ASSERT_FALSE(audio.hasDevice());
  ASSERT_EQ(log_.size(), 1u) << "one warning about the missing device";

  const int tap = audio.play("tap", false, 1);
  const int tune = audio.play("tune", true, 1);
  ASSERT_GT(tap, 0);
  // The clip lasts 0.3 s: at 100.2 it still plays, at 100.4 it is over. Had the 5 s passed to
  // advance() counted, the first check would fail.
  clock += 0.2;
  audio.advance(5);  // simulated steps do not drive a real-time player
  EXPECT_TRUE(audio.isPlaying(tap));
  clock += 0.2;
  EXPECT_FALSE(audio.isPlaying(tap));
  // Far past the 2 s listed for "tune", which goes on because it loops.
  clock += 60;
  EXPECT_TRUE(audio.isPlaying(tune));
  audio.stop(tune);
  EXPECT_FALSE(audio.isPlaying(tune));
  EXPECT_EQ(log_.size(), 1u);
}

// The clip has used 0.2 s of its 0.3 s when paused, and the 60 s that follow are not charged to
// it. After resuming, 0.05 s more leaves it playing, and another 0.1 s brings it to 0.35 s, past
// its end.
TEST_F(MixerAudioTest, WithoutADeviceTheTimeInTheBackgroundDoesNotCount) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  double clock = 100;
  MixerAudio audio(root_.string(), sink(), [&] { return clock; });
  ASSERT_FALSE(audio.hasDevice());
  const int tap = audio.play("tap", false, 1);
  clock += 0.2;
  audio.pauseAll();
  clock += 60;
  EXPECT_TRUE(audio.isPlaying(tap));
  audio.resumeAll();
  clock += 0.05;
  EXPECT_TRUE(audio.isPlaying(tap)) << "0.1 s of the clip was left";
  clock += 0.1;
  EXPECT_FALSE(audio.isPlaying(tap));
}

TEST_F(MixerAudioTest, PausedAndSilencedChannelsStayTheirs) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(root_.string(), sink());
  if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  const int tune = audio.play("tap", true, 0.5f);
  // Volume 0 and a pause both make the channel silent, and neither may be taken for the clip
  // having ended.
  audio.setVolume(tune, 0);
  audio.pauseAll();
  EXPECT_TRUE(audio.isPlaying(tune)) << "a paused clip is still the one on its channel";
  audio.resumeAll();
  EXPECT_TRUE(audio.isPlaying(tune));
  audio.setVolume(tune + 1, 1);  // a handle never given out changes nothing
  audio.stop(tune);
  EXPECT_FALSE(audio.isPlaying(tune));
}

}  // namespace
}  // namespace tc
