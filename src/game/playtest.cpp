/*
 * Turns playtest script text into driver calls and reports how it went. runPlaytestFile reads the
 * text, runPlaytest feeds it line by line to one PlaytestSession, and the session splits each
 * line, runs it on its driver and turns a thrown Failure into a result. The lines share that
 * driver, so each continues from the state the last one left. The first failed line ends the run
 * with 1.
 */
#include "game/playtest.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <tuple>
#include <utility>

#include "frame/game_manager.h"
#include "frame/scene_table.h"
#include "game/memory_preferences.h"
#include "game/playtest_driver.h"
#include "platform/core/echoed_audio.h"
#include "platform/core/engine.h"
#include "platform/core/headless_audio.h"
#include "platform/core/preferences_file.h"

namespace tc {

// Quotes may open in the middle of a word and do not end it: tap "Big Bun"x # go gives the words
// tap and Big Bunx. On failure, words holds what was finished before the open quote.
bool splitPlaytestLine(const std::string& line, std::vector<std::string>& words,
                       std::string& error) {
  words.clear();
  std::string cur;
  // inWord is kept apart from cur so that an empty pair of quotes still counts as a word.
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes \" is a quote and \\ a backslash, so a log line with quotes can be
      // matched; any other backslash stands for itself.
      const char next = i + 1 < line.size() ? line[i + 1] : '\0';
      if (c == '\\' && (next == '"' || next == '\\')) {
        cur += next;
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      quoted = true;
      inWord = true;
      continue;
    }
    // The carriage return counts as a space, so a script with Windows line ends does not get it
    // stuck to its last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(cur);
      cur.clear();
      inWord = false;
      continue;
    }
    cur += c;
    inWord = true;
  }
  if (quoted) {
    error = "unterminated quote";
    return false;
  }
  if (inWord) words.push_back(cur);
  return true;
}

using playtest::Driver;
using playtest::Failure;
using playtest::fmt;

struct PlaytestSession::State {
  // options must stay declared above driver: members are built in declaration order, and the
  // driver is given the stored copy, not the parameter that was moved from.
  State(PlaytestOptions o, std::ostream& out) : options(std::move(o)), driver(options, out) {}
  PlaytestOptions options;
  Driver driver;
};

PlaytestSession::PlaytestSession(PlaytestOptions options, std::ostream& out)
    : state_(std::make_unique<State>(std::move(options), out)) {}

// Defined here because the unique_ptr needs the full State to delete it.
PlaytestSession::~PlaytestSession() = default;

PlaytestSession::Result PlaytestSession::run(const std::string& line, std::string& failure) {
  std::vector<std::string> words;
  if (!splitPlaytestLine(line, words, failure)) return Result::Failed;
  if (words.empty()) return Result::Empty;
  try {
    state_->driver.run(words);
    // Catches errors logged by commands that step no time, or after their last step. Only Failure
    // is turned into a result; other exceptions pass through to the caller.
    state_->driver.checkErrors();
  } catch (const Failure& f) {
    failure = f.what;
    return Result::Failed;
  }
  return Result::Passed;
}

Engine* PlaytestSession::engine() const {
  return state_->driver.engineOrNull();
}

double PlaytestSession::simulated() const {
  return state_->driver.simulated();
}

int runPlaytest(const std::string& scriptText, const std::string& scriptName,
                const PlaytestOptions& options, std::ostream& out) {
  PlaytestSession session(options, out);
  std::istringstream in(scriptText);
  std::string line;
  int number = 0, commands = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> words;
    std::string error;
    // Split here as well as in the session, so that blank and comment lines are neither printed
    // nor counted as commands, while the line number still moves on.
    if (!splitPlaytestLine(line, words, error)) {
      out << "FAIL " << scriptName << ":" << number << ": " << line << "\n  " << error << "\n";
      return 1;
    }
    if (words.empty()) continue;
    ++commands;
    out << "  " << number << ": " << line << "\n";
    if (session.run(line, error) == PlaytestSession::Result::Failed) {
      out << "FAIL " << scriptName << ":" << number << ": " << line << "\n  " << error << "\n";
      return 1;
    }
  }
  if (commands == 0) {
    // An empty script (or a folder read as one) tests nothing: that is no pass.
    out << "FAIL " << scriptName << ": no commands\n";
    return 1;
  }
  out << "PASS " << scriptName << " (" << commands << " commands, "
      << fmt(static_cast<float>(session.simulated())) << " s simulated)\n";
  return 0;
}

int runPlaytestFile(const std::string& path, const PlaytestOptions& options, std::ostream& out) {
  std::error_code ec;
  std::ifstream in;
  // Tested first because on some platforms a folder opens as a stream and then reads as empty.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path);
  if (!in.is_open()) {
    out << "FAIL " << path << ": cannot read the file\n";
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return runPlaytest(ss.str(), path, options, out);
}

}  // namespace tc
