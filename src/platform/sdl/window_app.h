#pragma once
// The desktop and phone front end: a window, real-time fixed steps, mouse/touch
// and keys turned into the engine's input, and the draw list on screen.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/engine_io.h"
#include "platform/core/services.h"

namespace tc {

class PictureRasteriser;
class SpriteRenderer;

// Made before the engine (which keeps a pointer to it through Services) and
// handed to runWindow, whose loop reads the quit request.
class SdlWindowControl : public WindowControl {
 public:
  void setCursorVisible(bool visible) override;
  void quit(int code) override;

  [[nodiscard]] bool quitRequested() const { return quit_; }
  [[nodiscard]] int exitCode() const { return code_; }
  [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }
  // Applies the cursor wish once video is up; until then a wish is only kept (the engine
  // may be made on another thread while video starts).
  void apply();

 private:
  bool applying_ = false;
  bool quit_ = false;
  int code_ = 0;
  bool cursorVisible_ = true;
};

struct WindowOptions {
  std::string contentRoot;
  bool fullScreen = false;
  SdlWindowControl* control = nullptr;  // optional: lets the game quit and hide the cursor
  Preferences* prefs = nullptr;         // optional: where the window's size and place are kept
  // Optional: pictures rasterised off the main thread, so that neither the first frame nor
  // a scene change waits for them. `pictures` names what to hold each frame (asked first
  // while the renderer is being made); `spritesReady` hears of the window's sprite
  // renderer while it lives, and of null when it goes.
  PictureRasteriser* rasteriser = nullptr;
  std::function<std::vector<std::string>(const DrawList& shown)> pictures;
  std::function<void(SpriteRenderer*)> spritesReady;
};

// Runs until the window closes or the game quits. Returns the code of a quit
// through `control` if there was one, else engine.exitCode(); 1 if no window
// could be opened.
int runWindow(EngineIO& engine, const WindowOptions& options);
// The same with the engine made by `makeEngine` on a thread of its own while video starts
// and the window opens (inline where there are no threads); a null engine ends it with 1.
// Until runWindow has the engine, only that thread touches the preferences and the audio.
int runWindow(const std::function<EngineIO*()>& makeEngine, const WindowOptions& options);

}  // namespace tc
