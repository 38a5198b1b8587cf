#pragma once
// The player-like driver: runs a playtest script on the real input path (hit tests,
// drag frames, buttons, the back key) in simulated time, and checks what a player
// would see and hear.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "game/bite_holes.h"
#include "platform/core/draw_list.h"
#include "platform/core/services.h"

namespace tc {

class Engine;

struct PlaytestOptions {
  std::string contentRoot;
  std::string dataDir;  // preferences folder; empty keeps them in memory for the run
  // Renders a draw list to a PNG of this many pixels; the driver itself knows no renderer.
  std::function<bool(const DrawList&, const std::string& png, int width, int height,
                     std::string* error)>
      screenshot;
  // Draws a list at 1920x1080 and tells how bright (0..1) it is at a world point.
  LightProbe light;
  // Shown after every simulated step, with the pointer (a window playing the script in real
  // time); returning false ends the run as a failure (the window was closed).
  std::function<bool(const Engine&, float pointerX, float pointerY, bool held)> frame;
  // Handed to each engine the run starts: a load waits until this says its pictures are
  // ready (see EngineConfig), while `frame` keeps showing the current scene.
  std::function<bool(const std::string& scene)> picturesReady;
  // Speakers that play along; the run still answers from simulated clip lengths.
  AudioService* speakers = nullptr;
};

// Splits a script line into words; double quotes keep spaces (inside them a backslash
// before a quote or a backslash stands for that character); `#` outside quotes starts a
// comment. Returns false with `error` set on an unterminated quote.
bool splitPlaytestLine(const std::string& line, std::vector<std::string>& words,
                       std::string& error);

class Engine;

// A playtest run one line at a time, for tools that choose the next line from what the
// game shows (the monkey). Lines run exactly as in a script file.
class PlaytestSession {
 public:
  PlaytestSession(PlaytestOptions options, std::ostream& out);
  ~PlaytestSession();
  PlaytestSession(const PlaytestSession&) = delete;
  PlaytestSession& operator=(const PlaytestSession&) = delete;

  enum class Result { Passed, Empty, Failed };
  // Runs one line; on failure `failure` says what went wrong.
  Result run(const std::string& line, std::string& failure);
  // The running game, null before the first `start`.
  [[nodiscard]] Engine* engine() const;
  [[nodiscard]] double simulated() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Runs the script text; prints each line as it runs and, on failure, the line and what
// it saw. Returns 0 when every line passed.
int runPlaytest(const std::string& scriptText, const std::string& scriptName,
                const PlaytestOptions& options, std::ostream& out);

// Reads the file and runs it; a missing file is a failure.
int runPlaytestFile(const std::string& path, const PlaytestOptions& options, std::ostream& out);

}  // namespace tc
