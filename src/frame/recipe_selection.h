#pragma once
#include "frame/scene_exits.h"
#include "platform/core/shelf_scroll.h"

namespace tc {

// The recipe selection: a shelf of three recipes that glides into view; each button
// sparkles and, a second later, routes to the first scene of its recipe.
class SceneTwo : public ShelfScroll<SceneScript> {
 public:
  void start() override;
  void update() override { pollBackKey(); }

  void Burger();
  void Piza();
  void HOtBurger();
  void scoral() {}

  Routine b();
  Routine p();
  Routine h();

  // Registers the class with its operations and routines.
  static void registerClass(ScriptRegistry& r);

 private:
  const Obj sparkle_{this, "p_btn"};
  // Moves the sparkle onto the button just pressed and plays it.
  void sparkleOnPressed();
};

}  // namespace tc
