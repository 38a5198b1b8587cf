#pragma once
#include "behaviours/drag/drop_rules.h"
#include "recipes/kitchen_steps.h"

namespace tc {

class RecipeDrag;

// Pizza dough: flour, yoghurt, water and baking powder poured into the bowl, the egg
// cracked, and the dough mixed with the blender until it is done.
class Piza_mixing : public EggCrackScene, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  Piza_mixing();

  void bl_ind() { setVisible(blInd_, true); }
  void sp_ind() { setVisible(spInd_, true); }
  void sp_ind1() { setVisible(spInd1_, true); }
  void sp_ind2() { setVisible(spInd2_, true); }
  void blender_ind2();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj bowl_{this, "bowl"};
  const Obj blenderInd_{this, "Blender_ind"};
  const Obj spIndCopy2_{this, "sp_ind (2)"};
  const Obj blInd_{this, "bl_ind"};
  const Obj win_{this, "win"};
  const Obj flourSound_{this, "flour_sound"};
  const Obj flour_{this, "flour"};
  const Obj bp_{this, "bp"};
  const Obj flourLayer_{this, "flour_layer"};
  const Obj spInd1_{this, "sp_ind1"};
  const Obj addWater_{this, "add_water"};
  const Obj jug_{this, "jug"};
  const Obj pp_{this, "pp"};
  const Obj waterLayer_{this, "water_layer"};
  const Obj spInd2_{this, "sp_ind2"};
  const Obj baking_{this, "baking"};
  const Obj gp_{this, "gp"};
  const Obj bakingLayer_{this, "baking_layer"};
  const Obj spInd_{this, "sp_ind"};
  const Obj youget_{this, "youget"};
  const Obj mp_{this, "mp"};
  const Obj milkS_{this, "milk_s"};
  const Obj yo_{this, "yo"};
  const Obj yougetLayer_{this, "youget_layer"};
  const Obj blenderSound_{this, "Blender_Sound"};
  const Obj mixingLayer_{this, "Mixing_layer"};
  const Obj bul_{this, "bul"};
  const Obj botom_{this, "botom"};
  const Obj blender_{this, "blender"};
  // What the bowl holds before blending; the dough takes their place.
  const ObjList layers_{this, {"flour_layer", "youget_layer", "water_layer", "baking_layer"}};
  const Group group1_{this, "1"};
  const Group group3_{this, "3"};
  const Group group4_{this, "4"};
  const Group group2_{this, "2"};
  const Group group111_{this, "111"};

  void pourFlour(RecipeDrag& d);
  void pourWater(RecipeDrag& d);
  void pourBaking(RecipeDrag& d);
  void pourYoghurt(RecipeDrag& d);
  void blend(RecipeDrag& d);

  DropRules rules_;
};

}  // namespace tc
