#include "recipes/burger/baking_scene3.h"
#include "recipes/burger/mixiing_scene1.h"
#include "recipes/burger/shap_scene2.h"
#include "recipes/recipe_scripts.h"

namespace tc {

// Burger mixing, patty shaping and frying.
void registerBurgerPrepScripts(ScriptRegistry& r) {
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

  addCookingController<Shap_Scene2>(r, "Shap_Scene2")
      .op("p1_pice", &Shap_Scene2::p1_pice)
      .op("p2_pice", &Shap_Scene2::p2_pice)
      .op("p3_pice", &Shap_Scene2::p3_pice)
      .op("Ind_move", &Shap_Scene2::Ind_move)
      .needs({"pi1", "p2", "p3", "tray", "bowl", "plate", "1", "2", "3", "ind_move", "ind_press",
              "good", "goodJob"})
      .groups({"111"});

  addCookingController<baking_Scene3>(r, "baking_Scene3")
      .op("stove", &baking_Scene3::stove)
      .op("in_bow", &baking_Scene3::in_bow)
      .op("in_bf", &baking_Scene3::in_bf)
      .op("beef_fry", &baking_Scene3::beef_fry)
      .op("beef_fry2", &baking_Scene3::beef_fry2)
      .op("beef_fry3", &baking_Scene3::beef_fry3)
      .op("movebeef1", &baking_Scene3::movebeef1)
      .op("movebeef2", &baking_Scene3::movebeef2)
      .op("movebeef3", &baking_Scene3::movebeef3)
      .routine("beef1", &baking_Scene3::beef1)
      .routine("beef2", &baking_Scene3::beef2)
      .routine("beef3", &baking_Scene3::beef3)
      .routine("move", &baking_Scene3::move)
      .routine("move2", &baking_Scene3::move2)
      .routine("move3", &baking_Scene3::move3)
      .needs({"btn",      "hand",   "fir",       "pan",     "stove",  "plate",
              "oil_bowl", "oil",    "oil_layer", "oil_ind", "b1",     "b2",
              "b3",       "b11",    "b12",       "b13",     "ind_bf", "fryin_spoon",
              "ind1",     "plate2", "good",      "oil_par", "bul",    "gas_burning",
              "por",      "nice",   "amezing",   "fry",     "done",   "nicelydone"})
      .groups({"12", "1", "2", "3", "111"});
}

}  // namespace tc
