/*
 * Checks the simulated audio player, whose clips last only as long as the time handed to
 * advance(), so no device or real clock is involved. Each test builds a player from a table of
 * clip lengths, or from a JSON file of them, starts clips, moves time on and asks by handle what
 * still plays. Warnings go through a callback into a list, so the tests can count them as well as
 * read them.
 */
#include "platform/core/headless_audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine_io.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

// The callback from sink() holds a pointer to this object, so a Recorder is declared before the
// player that uses it and is destroyed after it.
struct Recorder {
  std::vector<std::string> lines;
  HeadlessAudio::Warn sink() {
    return [this](std::string m) { lines.push_back(std::move(m)); };
  }
};

// Goes one engine step at a time instead of one big jump, so rounding adds up as it would over
// real frames.
void stepFor(AudioService& audio, int steps) {
  for (int i = 0; i < steps; ++i) audio.advance(kStep);
}

TEST(HeadlessAudio, ClipPlaysForItsLengthInSteps) {
  Recorder warn;
  HeadlessAudio audio({{"one", 1.0}, {"short", 0.25}}, warn.sink());
  const int one = audio.play("one", false, 1);
  const int brief = audio.play("short", false, 0.5f);
  ASSERT_NE(one, 0);
  ASSERT_NE(one, brief);
  EXPECT_TRUE(audio.isPlaying(one));
  stepFor(audio, 15);  // 0.25 s in sixtieths does not add up exactly
  EXPECT_FALSE(audio.isPlaying(brief));
  EXPECT_TRUE(audio.isPlaying(one));
  // 15 + 44 = 59 steps, one short of the clip's 60.
  stepFor(audio, 44);
  EXPECT_TRUE(audio.isPlaying(one)) << "59 steps are short of a second";
  stepFor(audio, 1);
  EXPECT_FALSE(audio.isPlaying(one)) << "the 60th step ends a 1 s clip";
  EXPECT_TRUE(warn.lines.empty());
}

TEST(HeadlessAudio, LoopPlaysUntilStoppedAndStopIsPerHandle) {
  HeadlessAudio audio({{"tune", 0.5}, {"tap", 0.5}});
  const int tune = audio.play("tune", true, 0.3f);
  const int again = audio.play("tune", true, 0.3f);
  // 600 steps are 10 s, twenty times the clip's length, so only looping can keep it playing.
  stepFor(audio, 600);
  EXPECT_TRUE(audio.isPlaying(tune));
  EXPECT_TRUE(audio.isClipPlaying("tune"));
  audio.stop(tune);
  EXPECT_FALSE(audio.isPlaying(tune));
  EXPECT_TRUE(audio.isPlaying(again)) << "stopping one handle leaves the other";
  audio.stop(again);
  EXPECT_FALSE(audio.isClipPlaying("tune"));

  const int tap = audio.play("tap", false, 1);
  audio.stop(tap);
  EXPECT_FALSE(audio.isPlaying(tap));
  // Stale, unknown and "nothing" handles are harmless.
  audio.stop(tap);
  audio.stop(0);
  audio.stop(12345);
  EXPECT_FALSE(audio.isPlaying(0));
  EXPECT_FALSE(audio.isPlaying(12345));
  // The history keeps every start in order, repeats included, and stopping a clip does not take it
  // out.
  EXPECT_EQ(audio.played(), (std::vector<std::string>{"tune", "tune", "tap"}));
}

TEST(HeadlessAudio, UnknownClipPlaysForNothingWithOneWarning) {
  Recorder warn;
  HeadlessAudio audio({{"known", 1}}, warn.sink());
  const int a = audio.play("mystery", false, 1);
  const int b = audio.play("mystery", true, 1);
  EXPECT_NE(a, 0) << "a handle all the same, so callers need no special case";
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_FALSE(audio.isPlaying(b)) << "a loop of nothing is silent too";
  ASSERT_EQ(warn.lines.size(), 1u);
  EXPECT_NE(warn.lines[0].find("mystery"), std::string::npos);
}

TEST(HeadlessAudio, OddTimeStepsChangeNothing) {
  HeadlessAudio audio({{"c", 1}});
  const int h = audio.play("c", false, 1);
  // A NaN added to the clock would stay there and make every later comparison with an end time
  // false.
  audio.advance(-5);
  audio.advance(std::numeric_limits<double>::quiet_NaN());
  audio.advance(0);
  EXPECT_TRUE(audio.isPlaying(h));
  EXPECT_EQ(audio.now(), 0);
}

TEST(HeadlessAudio, LengthsFromFile) {
  const fs::path dir = fs::temp_directory_path() / "tc_headless_audio_lengths";
  fs::create_directories(dir);
  // A length of 0 is what an unknown clip reports. The last case has two bad entries, a string and
  // a negative number, yet expects a single warning for the file.
  struct FileCase {
    const char* name;
    const char* text;  // nullptr: no file
    double yummyLength;
    std::size_t warnings;
  } cases[] = {
      {"good", R"({"yummy": 0.8, "tap": 0.1})", 0.8, 0},
      {"missing", nullptr, 0, 1},
      {"empty", "", 0, 1},
      {"truncated", R"({"yummy": 0.8, "ta)", 0, 1},
      {"not an object", "[0.8]", 0, 1},
      {"one bad length keeps the rest", R"({"yummy": 0.8, "tap": "long", "bad": -1})", 0.8, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "sounds.json";
    // All cases share one path, so without this the "missing" case would read the file left by
    // "good".
    fs::remove(file);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // fromFile reads it. An empty text still creates a file; only nullptr leaves none.
    if (c.text) std::ofstream(file) << c.text;
    Recorder warn;
    HeadlessAudio audio = HeadlessAudio::fromFile(file.string(), warn.sink());
    EXPECT_DOUBLE_EQ(audio.length("yummy"), c.yummyLength);
    EXPECT_EQ(warn.lines.size(), c.warnings);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tc
