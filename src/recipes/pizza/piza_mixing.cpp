#include "recipes/pizza/piza_mixing.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// The blender never leaves this rectangle while it is held.
constexpr ClampRect kBlendArea{0.1005777f, 1.482754f, -0.5f, 0.4925765f};
constexpr const char* kDoneFrame = "mixxing-5";
}  // namespace

Piza_mixing::Piza_mixing() {
  const DropZone bowl = DropZone::sprite("bowl");
  rules_ = {
      {"flour", bowl, [this](RecipeDrag& d) { pourFlour(d); }},
      {"jug", bowl, [this](RecipeDrag& d) { pourWater(d); }},
      {"baking", bowl, [this](RecipeDrag& d) { pourBaking(d); }},
      {"youget", bowl, [this](RecipeDrag& d) { pourYoghurt(d); }},
      {"blender", bowl, [this](RecipeDrag& d) { blend(d); }, kBlendArea},
  };
}

void Piza_mixing::blender_ind2() {
  setVisible("Blender_ind", true);
  setVisible("sp_ind (2)", true);
}

void Piza_mixing::pourFlour(RecipeDrag& d) {
  log("in bowl");
  setVisible("bl_ind", false);
  d.removeSelf();
  playSound("win");
  playSoundAfter("flour_sound", 1.5f);
  setScriptEnabled("flour", "jump", true);
  setSprite("flour", "flour_fall");
  rotateTo("flour", {0, 0, 52}, 1.5f, after(1));
  playEffect("bp");
  scaleTo("flour_layer", {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
  rotateTo("flour", {0, 0, 0}, 0, after(6));
  moveXTo("flour", 8, 1, after(6.5f));
  playGroup("1");
}

void Piza_mixing::pourWater(RecipeDrag& d) {
  log("in bowl");
  d.removeSelf();
  setVisible("sp_ind1", false);
  playSound("win");
  playSoundAfter("add_water", 0.5f);
  setScriptEnabled("jug", "jump", true);
  setSprite("jug", "jug-2");
  playEffect("pp");
  scaleTo("water_layer", {1, 1, 0}, 3, after(1, d.soundPartical()));
  moveXTo("jug", 8, 1, after(5));
  playGroup("3");
}

void Piza_mixing::pourBaking(RecipeDrag& d) {
  log("in bowl");
  d.removeSelf();
  setVisible("sp_ind2", false);
  setScriptEnabled("baking", "jump", true);
  playSound("win");
  playSoundAfter("flour_sound", 1.5f);
  rotateTo("baking", {0, 0, -56}, 1.5f, after(1));
  playEffect("gp");
  scaleTo("baking_layer", {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
  rotateTo("baking", {0, 0, 0}, 0, after(6));
  moveXTo("baking", -8, 1, after(6.5f));
  playGroup("4");
}

void Piza_mixing::pourYoghurt(RecipeDrag& d) {
  log("in bowl");
  setVisible("sp_ind", false);
  d.removeSelf();
  playSound("win");
  rotateTo("youget", {0, 0, -32.55f}, 1);
  setScriptEnabled("youget", "jump", true);
  playEffect("mp");
  playSoundAfter("milk_s", 1.3f);
  scaleTo("yo", {0, 0, 0}, 3, after(1));
  scaleTo("youget_layer", {0.5905573f, 0.5905573f, 0}, 2, after(1, d.soundPartical()));
  moveXTo("youget", -8, 1, after(5));
  playGroup("2");
}

// Runs on every drag frame of the blender inside the bowl: the dough's frame animation is
// the mixing progress, so it only advances while the blender is held there.
void Piza_mixing::blend(RecipeDrag& d) {
  setVisible("Blender_ind", false);
  setVisible("sp_ind (2)", false);
  setVisible("sp_ind2", false);
  if (!isSoundPlaying("Blender_Sound")) playSound("Blender_Sound");
  if (currentFrame("Mixing_layer") == kDoneFrame) {
    stopEffect("bul");
    setAnimatorEnabled("Mixing_layer", false);
    setFrameAnimatorEnabled("Mixing_layer", false);
    stopAnimation("botom");
    stopSound("Blender_Sound");
    moveXTo("blender", -8, 1, then(d.soundPartical()));
    playGroup("111");
    return;
  }
  playEffect("bul");
  for (const char* layer : {"flour_layer", "youget_layer", "water_layer", "baking_layer"}) {
    scaleTo(layer, {0, 0, 0}, 0.5f);
  }
  playAnimation("Mixing_layer");
  resumeAnimation("Mixing_layer");
  scaleTo("Mixing_layer", {1, 1, 0}, 0);
  playAnimation("botom");
  resumeAnimation("botom");
  setAnimatorEnabled("Mixing_layer", true);
}

void Piza_mixing::registerClass(ScriptRegistry& r) {
  addCookingController<Piza_mixing>(r, "Piza_mixing")
      .op("bl_ind", &Piza_mixing::bl_ind)
      .op("sp_ind", &Piza_mixing::sp_ind)
      .op("sp_ind1", &Piza_mixing::sp_ind1)
      .op("sp_ind2", &Piza_mixing::sp_ind2)
      .op("blender_ind2", &Piza_mixing::blender_ind2)
      .op("Egg_anim", &Piza_mixing::Egg_anim)
      .routine("eg", &Piza_mixing::eg)
      .needs({"bowl",         "flour",       "youget",
              "jug",          "baking",      "flour_layer",
              "youget_layer", "water_layer", "baking_layer",
              "yo",           "blender",     "Mixing_layer",
              "botom",        "Egg",         "egg",
              "bl_ind",       "sp_ind",      "sp_ind1",
              "sp_ind2",      "Blender_ind", "sp_ind (2)",
              "bp",           "mp",          "pp",
              "gp",           "bul",         "good",
              "win",          "flour_sound", "add_water",
              "milk_s",       "add_egg",     "Blender_Sound",
              "fantastic",    "done"})
      .groups({"1", "2", "3", "4", "8", "111"});
}

}  // namespace tc
