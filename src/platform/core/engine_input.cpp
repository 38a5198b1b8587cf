// Engine: pointer routing (press, drag, release, buttons, scroll lists) and the back key.
#include <cmath>
#include <tuple>

#include "platform/core/engine.h"

namespace tc {

namespace {

// Turns queued pointer events into presses, drags, releases, button clicks and list scrolling. The
// input calls only append to pointerQueue_; routePointer drains it in order, offers each new press
// to the overlay and otherwise drives the scene. dispatchPress picks pressed_, pressedButton_ and
// scrollTarget_, which the later steps of the same gesture rely on. Once a drag passes the slop,
// the list takes the gesture over and the button no longer clicks.
constexpr float kScrollSlop = 0.25f;  // world units a press may wander before it scrolls

}  // namespace

void Engine::pointerDown(float x, float y) {
  pointerQueue_.push_back({PointerEvent::Down, x, y});
}
void Engine::pointerMove(float x, float y) {
  pointerQueue_.push_back({PointerEvent::Move, x, y});
}
void Engine::pointerUp(float x, float y) {
  pointerQueue_.push_back({PointerEvent::Up, x, y});
}
void Engine::secondTouch(bool down) {
  secondTouch_ = down;
  overlay_->secondTouch(down);
}

void Engine::backKey(bool down) {
  // Once per press: a held key does not walk back through scene after scene.
  if (down && !backHeld_) {
    // In front of the grown-up check or an ad card the key belongs to them alone.
    if (!overlay_->backKey()) backPressFrame_ = frame_;
  }
  // Also updated on release, which lets the next press count.
  backHeld_ = down;
}

void Engine::leaveScene() {
  if (scene_) scene_->leaving = true;
}

// Gives the collider's centre, or the sprite's if the collider is absent or empty. When both are
// empty it returns false and leaves x and y untouched.
bool Engine::pressPoint(const GameObject& obj, float& x, float& y) const {
  Bounds b = obj.collider ? obj.colliderBounds() : obj.spriteBounds();
  if (b.empty) b = obj.spriteBounds();
  if (b.empty) return false;
  x = b.centerX();
  y = b.centerY();
  return true;
}

GameObject* Engine::hitTest(float x, float y) const {
  if (!scene_) return nullptr;
  GameObject* best = nullptr;
  // Compared left to right, highest wins: a ui button of order 0 beats a plain sprite of order 10,
  // and at equal order z 1 beats z 3, since -1 > -3.
  auto rank = [](const GameObject& o) {
    bool ui = o.button && o.button->ui;
    int order = o.sprite ? o.sprite->order : 0;
    return std::make_tuple(ui ? 1 : 0, order, -o.worldPos().z, o.serial);  // as drawn
  };
  for (const auto& up : scene_->objects) {
    const GameObject& o = *up;
    if (!o.activeInHierarchy()) continue;
    bool hit = false;
    if (o.collider && o.collider->enabled && o.colliderBounds().containsStrict(x, y)) hit = true;
    if (!hit && o.button && o.button->enabled && o.sprite && o.sprite->visible) {
      Bounds b = o.collider ? o.colliderBounds() : o.spriteBounds();
      // The sprite's area counts only for a button with no collider at all; a disabled collider
      // does not fall back to it.
      if (!o.collider) hit = b.containsStrict(x, y);
    }
    if (!hit) continue;
    if (!best || rank(o) > rank(*best)) best = up.get();
  }
  return best;
}

void Engine::dispatchPress() {
  pressX_ = pointerX_;
  pressY_ = pointerY_;
  pressed_ = nullptr;
  pressedButton_ = nullptr;
  scrollTarget_ = nullptr;
  scrolling_ = false;
  GameObject* target = hitTest(pointerX_, pointerY_);
  if (!target) return;
  // Starts at the target itself, so pressing an item inside a list can still scroll the nearest
  // list around it.
  for (GameObject* g = target; g; g = g->parent) {
    if (g->scroll) {
      scrollTarget_ = g;
      break;
    }
  }
  if (target->button && target->button->enabled) pressedButton_ = target;
  if (target->collider && target->collider->enabled) {
    pressed_ = target;
    for (Script* s : liveScripts(*target)) invoke(s, "press", [s] { s->pointerDown(); });
  }
}

void Engine::dispatchDrag() {
  if (!pressed_ || pressed_->destroyed) return;
  for (Script* s : liveScripts(*pressed_)) {
    // An earlier script's drag handler may have detached this one.
    if (!s->attached_) continue;
    invoke(s, "drag", [s] { s->drag(); });
  }
}

void Engine::dispatchRelease() {
  // Copied and cleared before any handler runs, so handlers already see the gesture as over.
  GameObject* p = pressed_;
  GameObject* b = pressedButton_;
  bool scrolled = scrolling_;
  pressed_ = nullptr;
  pressedButton_ = nullptr;
  scrollTarget_ = nullptr;
  scrolling_ = false;
  if (p && !p->destroyed) {
    for (Script* s : liveScripts(*p)) invoke(s, "release", [s] { s->pointerUp(); });
  }
  if (b && !scrolled && !leaving() && b->activeInHierarchy() && b->button && b->button->enabled) {
    Bounds area = b->collider ? b->colliderBounds() : b->spriteBounds();
    // A release just off the button still clicks if it stayed near the press: pressed at x 2.0,
    // released at 2.2 with y unchanged, it clicks; at 2.3 the pointer must be inside the area.
    if (area.empty || area.containsStrict(pointerX_, pointerY_) ||
        (std::fabs(pointerX_ - pressX_) < kScrollSlop &&
         std::fabs(pointerY_ - pressY_) < kScrollSlop)) {
      lastControl_ = b;
      for (const auto& a : b->button->onClick) a();
    }
  }
}

void Engine::scrollDrag(float dx, float dy) {
  (void)dy;
  if (!scrollTarget_ || !scrollTarget_->scroll) return;
  auto& sc = *scrollTarget_->scroll;
  float span = sc.contentWidth - sc.viewWidth;
  if (span <= 0) return;
  if (!scrolling_ && std::fabs(pointerX_ - pressX_) > kScrollSlop) {
    scrolling_ = true;
    // A drag on the list belongs to the list, not to what it was pressed on.
    if (pressed_) {
      // The scripts get their release now, and clearing pressed_ keeps dispatchRelease from
      // sending a second one.
      for (Script* s : liveScripts(*pressed_)) invoke(s, "release", [s] { s->pointerUp(); });
      pressed_ = nullptr;
    }
  }
  // posX is a fraction of the hidden width: content 30 in a view of 10 gives span 20, so a move of
  // -2 adds 0.1.
  if (scrolling_) setScrollPosition(*scrollTarget_, sc.posX - dx / span, -1);
}

void Engine::routePointer() {
  bool heldAtStart = pointerHeld_ && !overlayOwnsPointer_;
  pressedThisFrame_ = false;
  std::vector<PointerEvent> events;
  // Events queued by handlers during the loop wait for the next call.
  events.swap(pointerQueue_);
  for (const auto& ev : events) {
    // The overlay lies on the screen; the scene's objects in its world.
    const Vec3 w = viewToWorld(ev.x, ev.y);
    float dx = w.x - pointerX_, dy = w.y - pointerY_;
    pointerX_ = w.x;
    pointerY_ = w.y;
    switch (ev.kind) {
      case PointerEvent::Down:
        if (pointerHeld_) break;
        pointerHeld_ = true;
        nudge_.touched();
        // A modal overlay swallows the press even when it does not take it, and owns the pointer
        // until release.
        if (overlay_->pointerDown(ev.x, ev.y) || overlay_->modal()) {
          overlayOwnsPointer_ = true;
          break;
        }
        overlayOwnsPointer_ = false;
        pressedThisFrame_ = true;
        if (!leaving()) invoke(nullptr, "press", [this] { dispatchPress(); });
        break;
      case PointerEvent::Move:
        if (overlayOwnsPointer_) {
          overlay_->pointerMove(ev.x, ev.y);
        } else if (pointerHeld_) {
          scrollDrag(dx, dy);
        }
        break;
      case PointerEvent::Up:
        if (!pointerHeld_) break;
        pointerHeld_ = false;
        if (overlayOwnsPointer_) {
          overlay_->pointerUp(ev.x, ev.y);
          overlayOwnsPointer_ = false;
          break;
        }
        invoke(nullptr, "release", [this] { dispatchRelease(); });
        heldAtStart = false;
        break;
    }
  }
  // Drag goes out at most once per call, however many moves came in, and not in the call that
  // pressed.
  if (heldAtStart && pointerHeld_ && !pressedThisFrame_ && !overlayOwnsPointer_) dispatchDrag();
}

}  // namespace tc
