#pragma once
// A window for playtest scripts played in real time (demos, store videos, measuring
// frame times and memory): each simulated step is shown as one frame, with a small
// finger marker where the script's pointer is, and screenshots are read from it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/draw_list.h"

namespace tc {

class PlaytestWindow {
 public:
  explicit PlaytestWindow(std::string contentRoot, bool fullScreen = false);
  ~PlaytestWindow();
  PlaytestWindow(const PlaytestWindow&) = delete;
  PlaytestWindow& operator=(const PlaytestWindow&) = delete;

  // False (with error()) if no window or renderer could be made.
  [[nodiscard]] bool ok() const;
  [[nodiscard]] const std::string& error() const;

  // Shows one step with the pointer marked (pressed: solid), paced to 60 steps a second,
  // and prepares the pictures `hold` names off the main thread, as the game's window does.
  // False once the window has been closed.
  bool show(const DrawList& list, const std::vector<std::string>& hold, float pointerX,
            float pointerY, bool held);
  // Which mask variants (maskBit) a picture is drawn with, made with it ahead of drawing.
  void setMaskUse(std::function<unsigned(const std::string& image)> use);
  // Whether these pictures are ready to draw without waiting.
  [[nodiscard]] bool ready(const std::vector<std::string>& images) const;
  // Draws the list (without the marker), writes what the window holds to a PNG and shows it
  // as a frame of its own. The file is written beside the play; finishWrites() waits for it.
  bool screenshot(const DrawList& list, const std::string& pngPath, std::string* error);
  // Waits for the screenshot being written; false (with why) if it could not be.
  bool finishWrites(std::string* error);

 private:
  // Waits until the next step is due to be shown.
  void waitForStep();
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace tc
