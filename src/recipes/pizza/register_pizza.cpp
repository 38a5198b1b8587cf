#include "recipes/pizza/baking_piza.h"
#include "recipes/pizza/carried_stand_in.h"
#include "recipes/pizza/piza_mixing.h"
#include "recipes/pizza/piza_toping4.h"
#include "recipes/pizza/roallin_scene2.h"
#include "recipes/pizza/topping_taps.h"
#include "recipes/recipe_scripts.h"

namespace tc {

// Pizza dough mixing, rolling, oven baking and topping.
void registerPizzaScripts(ScriptRegistry& r) {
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

  addCookingController<Roallin_Scene2>(r, "Roallin_Scene2")
      .op("Rolar", &Roallin_Scene2::Rolar)
      .op("hand", &Roallin_Scene2::hand)
      .needs({"Rolar", "mix", "Rolar_ind", "hand", "roll_dough", "fantastic", "done", "good"})
      .groups({"1", "111"});

  auto baking = addCookingController<Baking_piza>(r, "Baking_piza");
  baking.op("X", &Baking_piza::X)
      .op("Y", &Baking_piza::Y)
      .op("Z", &Baking_piza::Z)
      .op("f1", &Baking_piza::f1)
      .op("f2", &Baking_piza::f2)
      .op("finger_true", &Baking_piza::finger_true)
      .op("finger_false", &Baking_piza::finger_false)
      .op("BOxEnable", &Baking_piza::BOxEnable)
      .op("BOxDisable", &Baking_piza::BOxDisable)
      .op("hand", &Baking_piza::hand)
      .op("baking", &Baking_piza::baking)
      .op("Baking_timer", &Baking_piza::Baking_timer)
      .routine("dorclose", &Baking_piza::dorclose)
      .op("ovenbtn", &Baking_piza::ovenbtn)
      .routine("baking_timer", &Baking_piza::baking_timer)
      .needs({"piza",  "p",       "ketchup",    "sauce-2",   "butter1",  "kas",   "butter",
              "plate", "empt",    "C",          "ins",       "door",     "door1", "oven",
              "btn",   "finger",  "finger1",    "finger2",   "finger22", "h1",    "hand",
              "kp",    "pr",      "frig",       "b",         "good",     "pour1", "bt_sound",
              "clock", "oven_ok", "nicelydone", "fantastic", "done"})
      .groups({"1", "2", "3", "4", "5", "112", "111"});
  addSprinkleChoice(baking);
  addShelfScroll(baking);
  addRewardedUnlock(baking);

  auto topping = addCookingController<Piza_toping4>(r, "Piza_toping4");
  topping.op("in1", &Piza_toping4::in1)
      .op("in2", &Piza_toping4::in2)
      .op("in3", &Piza_toping4::in3)
      .op("finger_true", &Piza_toping4::finger_true)
      .op("finger_false", &Piza_toping4::finger_false)
      .op("BOxEnable", &Piza_toping4::BOxEnable)
      .op("BOxDisable", &Piza_toping4::BOxDisable)
      .op("hand", &Piza_toping4::hand)
      .op("Sound_partical", &Piza_toping4::Sound_partical)
      .op("drop", &Piza_toping4::drop)
      .needs({"piza", "empt", "ins", "finger", "finger22", "hand", "bun-up", "plate", "good",
              "done", "fantastic"})
      .groups({"1", "111"});
  addSprinkleChoice(topping);
  addShelfScroll(topping);
  addRewardedUnlock(topping);

  r.add<fingertoping1>("fingertoping1")
      .needs({"empt", "finger22", "done", "fantastic", "good"})
      .groups({"112"});
  r.add<fingertoping>("fingertoping").needs({"empt", "finger", "done", "fantastic", "good"});
  r.add<CarriedDishStandIn>("CarriedDishStandIn");
}

}  // namespace tc
