#pragma once
// The window's size, position and full-screen state, kept in the preferences from one
// launch to the next.
#include <SDL.h>

#include <optional>

#include "platform/core/services.h"
#include "platform/core/window_placement.h"

namespace tc {

class WindowMemory {
 public:
  // Without a store the window simply opens as a fresh start would. What was kept is
  // read here, once.
  explicit WindowMemory(Preferences* prefs);

  // Where to open this launch, from what was kept and the displays there are now; also the
  // windowed place kept if the window never leaves full screen.
  [[nodiscard]] WindowPlacement opening(int freshWidth, int freshHeight);
  // Follows the window's windowed size and place (not while full screen, maximised or
  // minimised, so that leaving those comes back to the window the player had).
  void observe(SDL_Window* window, const SDL_Event& ev);
  // Keeps the last windowed place and whether the window is full screen now.
  void save(SDL_Window* window) const;

 private:
  Preferences* prefs_;
  std::optional<WindowPlacement> kept_;
  std::optional<ScreenRect> windowed_;
};

// Whether an event takes the game off the screen (minimised, hidden, the app sent to the
// background) or brings it back. Losing the keyboard focus alone is neither.
enum class Presence { Unchanged, Away, Back };
Presence presenceChange(const SDL_Event& ev);

}  // namespace tc
