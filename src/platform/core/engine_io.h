#pragma once
// What a backend (a window, or the headless player) needs from the game engine:
// feed it input in world coordinates, step it, draw what it shows.
#include <memory>
#include <string>

#include "platform/core/draw_list.h"
#include "platform/core/services.h"

namespace tc {

struct Services {
  AudioService* audio = nullptr;
  LinkOpener* links = nullptr;
  Preferences* prefs = nullptr;
  WindowControl* window = nullptr;
};

constexpr double kStep = 1.0 / 60.0;

class EngineIO {
 public:
  virtual ~EngineIO() = default;
  // Primary pointer (mouse or first touch), in view coordinates: the world as a scene
  // with the usual camera (10 units tall, centred) sees it.
  virtual void pointerDown(float x, float y) = 0;
  virtual void pointerMove(float x, float y) = 0;
  virtual void pointerUp(float x, float y) = 0;
  // Extra touches only matter to the grown-up check, which needs two fingers.
  virtual void secondTouch(bool down) = 0;
  virtual void backKey(bool down) = 0;
  // One fixed simulation step of kStep seconds.
  virtual void step() = 0;
  [[nodiscard]] virtual DrawList drawList() const = 0;
  [[nodiscard]] virtual bool quitRequested() const = 0;
  [[nodiscard]] virtual int exitCode() const = 0;
  // How much world the screen shows, half its width and height in world units: the
  // 16:9 frame (about 8.9 by 5) or more on a screen of another shape. Objects anchored to
  // a side keep to it.
  virtual void setView(float halfWidth, float halfHeight) = 0;
  // The app left the screen, and came back.
  virtual void pause() = 0;
  virtual void resume() = 0;
};

}  // namespace tc
