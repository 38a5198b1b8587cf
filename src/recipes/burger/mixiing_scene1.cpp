#include "recipes/burger/mixiing_scene1.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
constexpr const char* kBowl = "bowl";
// The stirring spoon never leaves this rectangle while it is held.
constexpr ClampRect kStirArea{-0.6f, 0.8755081f, -0.05538142f, 0.8327373f};
}  // namespace

Mixiing_Scene1::Mixiing_Scene1() {
  const DropZone bowl = DropZone::sprite(kBowl);
  rules_ = {
      {"beef_bowl", bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         setVisible("bl_ind", false);
         d.removeSelf();
         tipSteps("beef_bowl");
         pourSteps(d, "bp", "bf", "beef", "beef_bowl");
         playGroup("1");
       }},
      {"onion_bowl", bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         setVisible("bl_ind", false);
         tipSteps("onion_bowl");
         pourSteps(d, "pp", "pf", "onion", "onion_bowl");
         playGroup("3");
       }},
      {"garlic_bowl", bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         setVisible("bl_ind", false);
         tipSteps("garlic_bowl");
         pourSteps(d, "gp", "gf", "garlic", "garlic_bowl");
         playGroup("4");
       }},
      {"spoon", bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         setVisible("sp_ind1", false);
         d.removeSelf();
         spoonSteps("spoon", -9, {1.88f, 2.3f, 0});
         pourSteps(d, "pp1", "sp", "b_poder", "spoon");
         sendOff("poder_bowl", 6.8f, "5");
       }},
      {"spoon1", bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         setVisible("sp_ind", false);
         spoonSteps("spoon1", 9, {4.524734f, 2.263093f, 0});
         pourSteps(d, "sl", "sp1", "salt", "spoon1");
         sendOff("salt_bowl", 6.8f, "6");
       }},
      {"spoon2", bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         setVisible("sp_ind1", false);
         spoonSteps("spoon2", -9, {1.88f, 2.3f, 0});
         pourSteps(d, "p1", "sp2", "souce", "spoon2");
         sendOff("souce_bowl", 6.8f, "7");
       }},
      {"milk", bowl,
       [this](RecipeDrag& d) {
         log("in bowl");
         d.removeSelf();
         playSound("win");
         setScriptEnabled("milk", "jump", true);
         setSprite("milk", "milk1");
         playEffect("mp");
         playSoundAfter("milk_s", 1.3f);
         scaleTo("milk_layer", {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
         sendOff("milk", 6.5f, "2");
       }},
      {"Mixing_spoon", bowl, [this](RecipeDrag& d) { stir(d); }, kStirArea},
  };
}

void Mixiing_Scene1::tipSteps(std::string_view bowl) {
  playSound("win");
  playSoundAfter("add_thing", 1.5f);
  setScriptEnabled(bowl, "jump", true);
  rotateTo(bowl, {0, 0, -52}, 1.5f, after(1));
}

void Mixiing_Scene1::spoonSteps(std::string_view spoon, float angle, Vec3 target) {
  playSound("win");
  playSoundAfter("flour_sound", 2);
  rotateTo(spoon, {0, 0, angle}, 1.5f, after(1));
  localMoveTo(spoon, target, 0.5f, after(1.2f));
}

void Mixiing_Scene1::pourSteps(RecipeDrag& d, std::string_view effect, std::string_view content,
                               std::string_view layer, std::string_view container) {
  playEffect(effect);
  scaleTo(content, {0, 0, 0}, 3.5f, after(2));
  scaleTo(layer, {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
  rotateTo(container, {0, 0, 0}, 0, after(6));
  moveXTo(container, -8, 1, after(6.5f));
}

void Mixiing_Scene1::sendOff(std::string_view obj, float delay, std::string_view group) {
  moveXTo(obj, -8, 1, after(delay));
  playGroup(group);
}

// Runs on every drag frame of the spoon inside the bowl: the batter's frame animation is
// the stirring progress, so it only advances while the spoon is held there.
void Mixiing_Scene1::stir(RecipeDrag& d) {
  setVisible("sp_ind2", false);
  setSprite("Mixing_spoon", "mixer-spoon-2");
  if (!isSoundPlaying("mix_batter")) playSound("mix_batter");
  if (currentFrame("Mixing_layer") == "mixing 3") {
    stopEffect("bul");
    setAnimatorEnabled("Mixing_layer", false);
    setFrameAnimatorEnabled("Mixing_layer", false);
    stopSound("mix_batter");
    moveXTo("Mixing_spoon", -8, 1, then(d.soundPartical()));
    playGroup("111");
    return;
  }
  playEffect("bul");
  for (const char* layer :
       {"beef", "milk_layer", "onion", "b_poder", "garlic", "salt", "souce", "egg"}) {
    scaleTo(layer, {0, 0, 0}, 0.5f);
  }
  scaleTo("Mixing_layer", {1, 1, 0}, 0);
  playAnimation("Mixing_layer");
  resumeAnimation("Mixing_layer");
  setAnimatorEnabled("Mixing_layer", true);
}

void Mixiing_Scene1::registerClass(ScriptRegistry& r) {
  addCookingController<Mixiing_Scene1>(r, "Mixiing_Scene1")
      .op("Egg_anim", &Mixiing_Scene1::Egg_anim)
      .routine("eg", &Mixiing_Scene1::eg)
      .op("bl_ind", &Mixiing_Scene1::bl_ind)
      .op("sp_ind", &Mixiing_Scene1::sp_ind)
      .op("sp_ind1", &Mixiing_Scene1::sp_ind1)
      .op("sp_ind2", &Mixiing_Scene1::sp_ind2)
      .needs({"bowl",       "beef_bowl",   "onion_bowl",   "garlic_bowl",  "bf",         "pf",
              "gf",         "milk",        "spoon",        "spoon1",       "spoon2",     "sp",
              "sp1",        "sp2",         "poder_bowl",   "salt_bowl",    "souce_bowl", "beef",
              "milk_layer", "onion",       "garlic",       "b_poder",      "salt",       "souce",
              "egg",        "Egg",         "Mixing_spoon", "Mixing_layer", "bl_ind",     "sp_ind",
              "sp_ind1",    "sp_ind2",     "bp",           "pp",           "gp",         "pp1",
              "sl",         "p1",          "mp",           "bul",          "good",       "win",
              "add_thing",  "flour_sound", "milk_s",       "mix_batter",   "add_egg",    "done"})
      .groups({"1", "2", "3", "4", "5", "6", "7", "8", "111"});
}

}  // namespace tc
