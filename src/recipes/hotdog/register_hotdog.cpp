#include "recipes/hotdog/decoration_scene5.h"
#include "recipes/hotdog/hotdog_bagkin_scene3.h"
#include "recipes/hotdog/hotdog_cutting_scene4.h"
#include "recipes/hotdog/meatdog_bagkin_scene4.h"
#include "recipes/recipe_scripts.h"

namespace tc {

// Onion frying, bun cutting and toasting, sausage frying and decoration.
void registerHotdogScripts(ScriptRegistry& r) {
  addCookingController<HOtdogBagkin_Scene3>(r, "HOtdogBagkin_Scene3")
      .op("stove", &HOtdogBagkin_Scene3::stove)
      .op("bar", &HOtdogBagkin_Scene3::bar)
      .op("onion_fry1", &HOtdogBagkin_Scene3::onion_fry1)
      .op("onion_fry2", &HOtdogBagkin_Scene3::onion_fry2)
      .op("in_bf", &HOtdogBagkin_Scene3::in_bf)
      .op("in_bow", &HOtdogBagkin_Scene3::in_bow)
      .op("ind1", &HOtdogBagkin_Scene3::ind1)
      .op("plate", &HOtdogBagkin_Scene3::plate)
      .op("hane2", &HOtdogBagkin_Scene3::hane2)
      .routine("bb", &HOtdogBagkin_Scene3::bb)
      .routine("beef1", &HOtdogBagkin_Scene3::beef1)
      .routine("beef2", &HOtdogBagkin_Scene3::beef2)
      .needs({"hand",    "btn",        "fir",        "gas_burning", "pan",         "oil_bowl",
              "oil",     "oil_layer",  "oil_par",    "bul",         "por",         "oil_ind",
              "plate",   "onion",      "onion_pan",  "pp",          "plate_ind",   "salt_bowl",
              "salt",    "salt_layer", "salt_par",   "red_bowl",    "red",         "red_layer",
              "red_par", "win",        "add_thing",  "add_powder",  "nice",        "bar",
              "fry",     "onion1",     "onion2",     "g",           "fryin_spoon", "finger",
              "ind1",    "ind_bf",     "nicelydone", "done",        "good"})
      .groups({"12", "1", "2", "4", "5", "6", "7", "111"});

  addCookingController<HotDogCutting_Scene4>(r, "HotDogCutting_Scene4")
      .op("hand", &HotDogCutting_Scene4::hand)
      .op("k1", &HotDogCutting_Scene4::k1)
      .op("finger2", &HotDogCutting_Scene4::finger2)
      .op("berger1", &HotDogCutting_Scene4::berger1)
      .op("berger2", &HotDogCutting_Scene4::berger2)
      .routine("berger_fry", &HotDogCutting_Scene4::berger_fry)
      .routine("berger_fry2", &HotDogCutting_Scene4::berger_fry2)
      .needs({"hand",   "k1",       "knife",      "plate",      "line",   "cutting_bread",
              "bun-up", "bun-down", "open-bun-1", "roast-oven", "br1",    "br2",
              "b1",     "b2",       "fry",        "amezing",    "finger", "i1",
              "i3",     "plate2",   "plate1",     "nicelydone", "done",   "good"})
      .groups({"1", "12", "13", "14", "111"});

  addCookingController<MeatdogBagkin_Scene4>(r, "MeatdogBagkin_Scene4")
      .op("meat1", &MeatdogBagkin_Scene4::meat1)
      .op("meat2", &MeatdogBagkin_Scene4::meat2)
      .op("meat3", &MeatdogBagkin_Scene4::meat3)
      .op("ind1", &MeatdogBagkin_Scene4::ind1)
      .op("hane2", &MeatdogBagkin_Scene4::hane2)
      .op("plate", &MeatdogBagkin_Scene4::plate)
      .routine("Meat_fry", &MeatdogBagkin_Scene4::Meat_fry)
      .routine("Meat_fry1", &MeatdogBagkin_Scene4::Meat_fry1)
      .routine("Meat_fry3", &MeatdogBagkin_Scene4::Meat_fry3)
      .needs({"m1", "m2", "m3", "oven", "b1", "b2", "b3", "fry", "amezing", "finger", "i1", "i2",
              "i3", "plate2", "plate1", "plate_ind", "nicelydone", "done", "good"})
      .groups({"111"});

  // The piece-pressing operations name "pi1", "p2", "p3" and "goodJob" only where a scene
  // wires controls to them, so they are not among what every decoration scene must hold.
  addCookingController<Decoration_Scene5>(r, "Decoration_Scene5")
      .op("f1", &Decoration_Scene5::f1)
      .op("f2", &Decoration_Scene5::f2)
      .op("f3", &Decoration_Scene5::f3)
      .op("f4", &Decoration_Scene5::f4)
      .op("f5", &Decoration_Scene5::f5)
      .op("p1_pice", &Decoration_Scene5::p1_pice)
      .op("p2_pice", &Decoration_Scene5::p2_pice)
      .op("p3_pice", &Decoration_Scene5::p3_pice)
      .needs({"open-bun",    "meat1",   "meat",    "plate1",  "plate2",
              "onion1",      "onion",   "pr",      "bowl-2",  "coriander-in-bowl",
              "car",         "pr2",     "bowl-1",  "cordi",   "coriander-layer",
              "pr3",         "katch1",  "katch",   "plate",   "kp",
              "sauce-layer", "finger1", "finger2", "finger3", "finger4",
              "finger5",     "amezing", "done",    "good"})
      .groups({"11", "1", "2", "3", "4", "111"});
}

}  // namespace tc
