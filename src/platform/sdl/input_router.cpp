/*
 * Folds mouse, touch and key events into one pointer, one second touch and one back key. The first
 * press, by mouse or finger, owns the pointer until it is released; other fingers only switch the
 * second touch on and off. The pointer's held state is kept here so that a press gets a single
 * release, even when releaseAll() ends it early and the real release arrives later.
 */
#include "platform/sdl/input_router.h"

namespace tc {

namespace {

bool isBackKey(SDL_Scancode s) {
  return s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_BACKSPACE || s == SDL_SCANCODE_AC_BACK;
}

}  // namespace

void InputRouter::handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthesized mouse events; the finger events carry them.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      if (mouseDown_ || fingerDown_) break;
      mouseDown_ = true;
      down(fromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseDown_) break;
      mouseDown_ = false;
      up(fromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Mouse moves pass with no button held too, but not while a finger owns the pointer.
      if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      move(fromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // A finger becomes the pointer only when nothing else is down: if the first finger lifts
      // while a second stays, a third joins others_ instead of starting a new drag.
      if (!fingerDown_ && !mouseDown_ && others_.empty()) {
        fingerDown_ = true;
        primary_ = ev.tfinger.fingerId;
        down(fromFinger(ev.tfinger.x, ev.tfinger.y));
      } else if (!(fingerDown_ && ev.tfinger.fingerId == primary_)) {
        others_.insert(ev.tfinger.fingerId);
        // Only the step from none to one is reported; a further finger changes nothing.
        if (others_.size() == 1) engine_.secondTouch(true);
      }
      break;
    case SDL_FINGERMOTION:
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      if (fingerDown_ && ev.tfinger.fingerId == primary_)
        move(fromFinger(ev.tfinger.x, ev.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      if (fingerDown_ && ev.tfinger.fingerId == primary_) {
        fingerDown_ = false;
        up(fromFinger(ev.tfinger.x, ev.tfinger.y));
      } else if (others_.erase(ev.tfinger.fingerId) != 0 && others_.empty()) {
        engine_.secondTouch(false);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat != 0) break;
      if (ev.key.keysym.scancode == SDL_SCANCODE_LSHIFT ||
          ev.key.keysym.scancode == SDL_SCANCODE_RSHIFT) {
        // A desktop has one pointer: Shift stands in for the grown-up's second finger.
        engine_.secondTouch(ev.type == SDL_KEYDOWN);
        break;
      }
      if (!isBackKey(ev.key.keysym.scancode)) break;
      const bool pressed = ev.type == SDL_KEYDOWN;
      const bool wasHeld = !backHeld_.empty();
      if (pressed) {
        backHeld_.insert(ev.key.keysym.scancode);
      } else {
        backHeld_.erase(ev.key.keysym.scancode);
      }
      // Several keys count as back: with Escape held, pressing Backspace changes nothing, and back
      // is released only when both are up.
      if (wasHeld != !backHeld_.empty()) engine_.backKey(pressed);
      break;
    }
    default:
      break;
  }
}

void InputRouter::releaseAll() {
  if (mouseDown_ || fingerDown_) {
    mouseDown_ = fingerDown_ = false;
    // No event gives a position here, so the release lands where the pointer was last seen.
    up(last_);
  }
  if (!others_.empty()) {
    others_.clear();
    engine_.secondTouch(false);
  }
  if (!backHeld_.empty()) {
    backHeld_.clear();
    engine_.backKey(false);
  }
}

}  // namespace tc
