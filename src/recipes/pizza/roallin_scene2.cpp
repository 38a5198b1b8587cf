#include "recipes/pizza/roallin_scene2.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// The pin only slides up and down, on one line across the dough.
constexpr ClampRect kRollLine{-0.363f, -0.363f, -2.712f, -0.491f};
}  // namespace

Roallin_Scene2::Roallin_Scene2() {
  rules_ = {
      {rolar_, DropZone::sprite(mix_), [this](RecipeDrag& d) { roll(d); }, kRollLine},
  };
}

void Roallin_Scene2::hand() {
  scaleTo(hand_, {2, 2, 0}, 0);
  playGroup(group1_);
}

// Every frame on the dough starts one more growth; letting go pauses them all, and the
// next frame on the dough plays them on from where they stopped.
void Roallin_Scene2::roll(RecipeDrag& d) {
  log("in tray");
  setVisible(rolarInd_, false);
  if (!isSoundPlaying(rollDough_)) playSound(rollDough_);
  spriteScaleTo(mix_, {1, 1, 0}, 1.5f, after(1, d.completion(&Piza_Drage::mov_rolar)));
  playForward(mix_);
}

void Roallin_Scene2::registerClass(ScriptRegistry& r) {
  addCookingController<Roallin_Scene2>(r, "Roallin_Scene2")
      .op("Rolar", &Roallin_Scene2::Rolar)
      .op("hand", &Roallin_Scene2::hand);
}

}  // namespace tc
