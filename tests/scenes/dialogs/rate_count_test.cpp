// The rate prompt's count across launches when the stored preferences are missing or
// broken: the game starts cleanly, says why, and counts from 0.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/playtest.h"
#include "game/register_scripts.h"

namespace {

namespace fs = std::filesystem;

struct PrefsCase {
  const char* name;
  const char* file;  // nullptr: no file at all
  // Whether the output must contain "preferences:". It is checked both ways, so an unexpected
  // warning fails too.
  bool warns;
};

class RateCount : public ::testing::TestWithParam<PrefsCase> {};

// Returns the output and hands the exit code back through rc, because callers look for warnings
// even in a run that passes.
std::string run(const fs::path& dir, const std::string& script, int& rc) {
  tc::registerGameScripts();
  tc::PlaytestOptions o;
  o.contentRoot = TC_CONTENT;
  o.dataDir = dir.string();
  std::ostringstream out;
  rc = tc::runPlaytest(script, "rate.play", o, out);
  return out.str();
}

// Clears whatever an interrupted run left behind; a stale prefs.json would spoil the case that
// needs no file.
fs::path freshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("tinychef-rate-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Two visits to the scene take the count from 0 to 2. The truncated file shows why the exact
// numbers matter: had its 1 been salvaged, the first visit would give 2 and show the prompt too
// early.
TEST_P(RateCount, ABrokenStoreCountsFromZero) {
  const PrefsCase& c = GetParam();
  fs::path dir = freshDir(c.name);
  // An empty string still creates a file, which is what separates "empty" from "missing". Binary
  // mode keeps the line-ending bytes of the garbage case as written.
  if (c.file) std::ofstream(dir / "prefs.json", std::ios::binary) << c.file;
  int rc = 0;
  // The first request of a clean count shows nothing, the second shows the prompt, and
  // the count is written back whole.
  std::string out = run(dir, R"play(
start EatBurger
wait 3.1
expect pref ratecount 1
expect gone RateCallout
start EatBurger
wait 3.1
expect pref ratecount 2
expect visible RateCallout
)play",
                        rc);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(out.find("preferences:") != std::string::npos, c.warns) << out;
  std::ifstream in(dir / "prefs.json");
  std::stringstream saved;
  saved << in.rdbuf();
  EXPECT_NE(saved.str().find("\"ratecount\": 2"), std::string::npos) << saved.str();
  fs::remove_all(dir);
}

// The case names become part of the test names, which take only letters, digits and underscores,
// and also of the directory names.
INSTANTIATE_TEST_SUITE_P(
    Files, RateCount,
    ::testing::Values(PrefsCase{"missing", nullptr, false}, PrefsCase{"empty", "", true},
                      PrefsCase{"truncated", "{\"ratecount\": 1", true},
                      PrefsCase{"garbage", "\x89PNG\r\n\x1a\n\xff\xfe junk", true},
                      PrefsCase{"not_a_number", "{\"ratecount\": \"many\"}", true},
                      PrefsCase{"not_an_object", "[1, 2, 3]", true}),
    [](const ::testing::TestParamInfo<PrefsCase>& i) { return std::string(i.param.name); });

// INT_MAX plus one becomes -2147483648, which is even, so the prompt shows; the next visit gives
// -2147483647, which is odd, so it stays hidden. A plain signed increment would be undefined at
// this point, and a parity test against 1 would fail for negative odd numbers, whose remainder is
// -1.
TEST(RateCountEdge, TheTopOfTheRangeWrapsAndKeepsAlternating) {
  fs::path dir = freshDir("top");
  std::ofstream(dir / "prefs.json") << "{\"ratecount\": " << INT_MAX << "}";
  int rc = 0;
  std::string out = run(dir, R"play(
start EatBurger
wait 3.1
expect pref ratecount -2147483648
expect visible RateCallout
start EatBurger
wait 3.1
expect gone RateCallout
)play",
                        rc);
  EXPECT_EQ(rc, 0) << out;
  std::ifstream in(dir / "prefs.json");
  std::stringstream saved;
  saved << in.rdbuf();
  EXPECT_NE(saved.str().find("\"ratecount\": -2147483647"), std::string::npos) << saved.str();
  fs::remove_all(dir);
}

}  // namespace
