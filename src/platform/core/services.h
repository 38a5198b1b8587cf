#pragma once
#include <functional>
#include <string>

namespace tc {

// Sound playback. Handles are small positive ints; 0 is "nothing".
class AudioService {
 public:
  virtual ~AudioService() = default;
  virtual int play(const std::string& clip, bool loop, float volume) = 0;
  virtual void stop(int handle) = 0;
  [[nodiscard]] virtual bool isPlaying(int handle) const = 0;
  // Simulated time advances; the headless player ends clips by their known length.
  virtual void advance(double seconds) { (void)seconds; }
  // Changes the volume of a clip that is playing (the parents switch a kind of sound off).
  virtual void setVolume(int handle, float volume) {
    (void)handle;
    (void)volume;
  }
  // Every clip holds where it is while the game is in the background, then goes on.
  virtual void pauseAll() {}
  virtual void resumeAll() {}
};

// Opens a link in the device browser; never through a shell.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

// The one small key-value store kept across launches.
class Preferences {
 public:
  virtual ~Preferences() = default;
  [[nodiscard]] virtual int getInt(const std::string& key, int fallback) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
};

// Pointer cursor and quitting belong to the window.
class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual void setCursorVisible(bool visible) = 0;
  virtual void quit(int code) = 0;
};

}  // namespace tc
