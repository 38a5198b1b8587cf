/*
 * Carries the window's place from one launch to the next. The kept placement is read at
 * construction, opening() passes it with the present displays to placeWindow, observe() follows
 * window events, and save() writes the result. They share windowed_, the last ordinary rectangle,
 * which opening() seeds so that save() has one even if no event updates it. presenceChange()
 * stands apart and keeps no state.
 */
#include "platform/sdl/window_memory.h"

#include <vector>

namespace tc {

WindowMemory::WindowMemory(Preferences* prefs)
    : prefs_(prefs), kept_(prefs ? WindowPlacement::read(*prefs) : std::nullopt) {}

WindowPlacement WindowMemory::opening(int freshWidth, int freshHeight) {
  std::vector<ScreenRect> displays;
  const int n = SDL_GetNumVideoDisplays();
  // SDL returns a negative count on failure, so the loop is skipped and placeWindow gets an empty
  // list.
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      displays.push_back({r.x, r.y, r.w, r.h});
  }
  const WindowPlacement place = placeWindow(kept_, displays, freshWidth, freshHeight);
  windowed_ = place.rect;
  return place;
}

void WindowMemory::observe(SDL_Window* window, const SDL_Event& ev) {
  if (ev.type != SDL_WINDOWEVENT || ev.window.windowID != SDL_GetWindowID(window)) return;
  if (ev.window.event != SDL_WINDOWEVENT_MOVED && ev.window.event != SDL_WINDOWEVENT_SIZE_CHANGED &&
      ev.window.event != SDL_WINDOWEVENT_SHOWN)
    return;
  // The flags are read now, not when the event was queued.
  const Uint32 flags = SDL_GetWindowFlags(window);
  if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED |
                SDL_WINDOW_HIDDEN)) != 0)
    return;
  ScreenRect r;
  SDL_GetWindowPosition(window, &r.x, &r.y);
  SDL_GetWindowSize(window, &r.w, &r.h);
  windowed_ = r;
}

void WindowMemory::save(SDL_Window* window) const {
  if (!prefs_ || !windowed_) return;
  WindowPlacement p;
  p.rect = *windowed_;
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so desktop full screen is caught too.
  p.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  p.write(*prefs_);
}

Presence presenceChange(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      return Presence::Away;
    case SDL_APP_DIDENTERFOREGROUND:
      return Presence::Back;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return Presence::Away;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:  // focused is on screen, whatever came before
          return Presence::Back;
        default:
          return Presence::Unchanged;
      }
    default:
      return Presence::Unchanged;
  }
}

}  // namespace tc
