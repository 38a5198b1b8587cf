#include "game/playtest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/register_scripts.h"

namespace {

struct Case {
  const char* script;
  int failLine;         // 0: passes
  const char* message;  // part of what the failure says
};

std::string run(const std::string& text, int& rc) {
  tc::registerGameScripts();
  tc::PlaytestOptions o;
  o.contentRoot = std::string(TC_TEST_FIXTURES) + "/driver";
  std::ostringstream out;
  rc = tc::runPlaytest(text, "t.play", o, out);
  return out.str();
}

TEST(Playtest, FailuresNameTheLineAndWhatWasSeen) {
  const Case cases[] = {
      {"start MainMenu\nexpect scene Selection\n", 2, "the scene is \"MainMenu\""},
      {"start MainMenu\n\n# note\ntap nothing_here\n", 4, "no active object \"nothing_here\""},
      {"start MainMenu\nfly away\n", 2, "unknown command \"fly\""},
      {"tap btn\n", 1, "no scene started"},
      {"start MainMenu\nexpect log \"never\"\n", 2, "no such log line"},
      {"start MainMenu\nexpect near btn 0 0\n", 2, "is at -4.000 2.000"},
      {"start MainMenu\nwait soon\n", 2, "is not a number"},
      {"start MainMenu\nexpect visible \"unclosed\n", 2, "unterminated quote"},
      {"start Nowhere\n", 1, "did not load"},
      {"start MainMenu\ngate pass\n", 2, "not showing"},
      {"start MainMenu\ntap offscreen\n", 2, "\"offscreen\" is off screen at 12.000 0.000"},
      {"start MainMenu\ntap btn\nexpect sound ding\nexpect sound ding\n", 4, "has not started"},
      // Waits a script cannot mean: negative, or past any frame count.
      {"start MainMenu\nwait -1\n", 2, "seconds must be 0..600"},
      {"start MainMenu\nwait 40000000\n", 2, "seconds must be 0..600"},
      {"start MainMenu\nframes -5\n", 2, "must be 0..36000"},
      {"start MainMenu\nframes 99999999\n", 2, "must be 0..36000"},
  };
  for (const Case& c : cases) {
    int rc = 0;
    std::string out = run(c.script, rc);
    SCOPED_TRACE(c.script);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(out.find("FAIL t.play:" + std::to_string(c.failLine) + ":"), std::string::npos)
        << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

TEST(Playtest, EngineErrorsFailUnlessAllowed) {
  // "Loading" is in the build but the fixture has no file for it: the load fails.
  int rc = 0;
  std::string out = run("start MainMenu\ntap bad_door\n", rc);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(out.find("FAIL t.play:2:"), std::string::npos) << out;
  EXPECT_NE(out.find("the engine reported error:"), std::string::npos) << out;

  out = run("start MainMenu\nallow error \"Loading\"\ntap bad_door\nexpect scene MainMenu\n", rc);
  EXPECT_EQ(rc, 0) << out;
}

TEST(Playtest, AScriptWithNothingToRunFails) {
  for (const char* text : {"", "\n\n", "# only a note\n"}) {
    int rc = 0;
    std::string out = run(text, rc);
    EXPECT_EQ(rc, 1) << out;
    EXPECT_NE(out.find("FAIL t.play: no commands"), std::string::npos) << out;
  }
  // A folder is not a script.
  tc::PlaytestOptions o;
  o.contentRoot = std::string(TC_TEST_FIXTURES) + "/driver";
  std::ostringstream out;
  EXPECT_EQ(tc::runPlaytestFile(TC_TEST_FIXTURES, o, out), 1);
  EXPECT_NE(out.str().find("cannot read the file"), std::string::npos) << out.str();
}

// A preferences store that cannot be written warns in the run's log, however long after
// the start the save comes, and the run goes on.
TEST(Playtest, PreferencesThatCannotBeSavedWarnAndTheRunGoesOn) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    fs::path dataDir;  // relative to the case folder
  };
  const Case cases[] = {
      {"prefs.json is a folder",
       [](const fs::path& d) { fs::create_directories(d / "prefs.json"); }, ""},
      {"the data folder is a file", [](const fs::path& d) { std::ofstream(d / "file") << "x"; },
       "file"},
  };
  tc::registerGameScripts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir =
        fs::temp_directory_path() / ("tc_driver_prefs_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.spoil(dir);
    tc::PlaytestOptions o;
    o.contentRoot = TC_CONTENT;
    o.dataDir = (dir / c.dataDir).string();
    std::ostringstream out;
    // The eating scene counts towards the rate prompt: a save three seconds in.
    int rc =
        tc::runPlaytest("start EatBurger\nwait 3.1\nstart EatBurger\nwait 3.1\n", "t.play", o, out);
    EXPECT_EQ(rc, 0) << out.str();
    EXPECT_NE(out.str().find("preferences: cannot save"), std::string::npos) << out.str();
    fs::remove_all(dir);
  }
}

TEST(Playtest, QuotedNamesAndCommentsSplitLikeAShell) {
  std::vector<std::string> w;
  std::string err;
  ASSERT_TRUE(tc::splitPlaytestLine("drag \"salt bowl\" to bowl  # the salt", w, err));
  EXPECT_EQ(w, (std::vector<std::string>{"drag", "salt bowl", "to", "bowl"}));
  ASSERT_TRUE(tc::splitPlaytestLine("expect log \"in # bowl\"", w, err));
  EXPECT_EQ(w.back(), "in # bowl");
  ASSERT_TRUE(tc::splitPlaytestLine("expect log \"\"", w, err));
  EXPECT_EQ(w.back(), "");
  EXPECT_FALSE(tc::splitPlaytestLine("tap \"open", w, err));
}

TEST(Playtest, QuotedWordsTakeEscapedQuotesAndBackslashes) {
  struct Split {
    const char* line;
    const char* last;
  };
  const Split cases[] = {
      {R"(expect log "said \"yum\"")", R"(said "yum")"},
      {R"(expect log "a \\ b")", R"(a \ b)"},
      {R"(expect log "ends in \\")", R"(ends in \)"},
      // Any other backslash stands for itself, inside quotes and out.
      {R"(expect log "C:\dish")", R"(C:\dish)"},
      {R"(tap a\b)", R"(a\b)"},
      {R"(expect log "\"# not a note\"")", R"("# not a note")"},
  };
  std::vector<std::string> w;
  std::string err;
  for (const Split& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(tc::splitPlaytestLine(c.line, w, err));
    EXPECT_EQ(w.back(), c.last);
  }
  // An escaped quote does not end the word.
  EXPECT_FALSE(tc::splitPlaytestLine(R"(expect log "open \")", w, err));

  // The driver matches a log line that holds quotes and a backslash.
  int rc = 0;
  std::string out = run(R"(start MainMenu
tap quoter
expect log "the chef said \"yum\" \\ twice"
)",
                        rc);
  EXPECT_EQ(rc, 0) << out;
}

}  // namespace
