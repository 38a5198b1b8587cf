/*
 * Answers drags onto the bowl through a table of rules and shows hints through small registered
 * operations. The rules are built in the constructor from the scene objects held here, and they
 * run the private step methods, usually an opening move followed by pourSteps. Cracking the egg is
 * left to the base class; its layer matters here only when stirring clears the bowl.
 */
#pragma once
#include "behaviours/drag/drop_rules.h"
#include "recipes/kitchen_steps.h"

namespace tc {

// Burger mixing: the ingredients go into the bowl one by one, the egg is cracked, and the
// batter is stirred until it is done.
class Mixiing_Scene1 : public EggCrackScene, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  Mixiing_Scene1();

  // This hint serves the beef, onion and garlic bowls; dropping any of the three hides it again.
  void bl_ind() { setVisible(blInd_, true); }
  void sp_ind() { setVisible(spInd_, true); }
  // Two drops hide this hint, those of spoon_ and spoon2_, while spoon1_ has its own.
  void sp_ind1() { setVisible(spInd1_, true); }
  void sp_ind2() { setVisible(spInd2_, true); }

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj beefBowl_{this, "beef_bowl"};
  const Obj onionBowl_{this, "onion_bowl"};
  const Obj garlicBowl_{this, "garlic_bowl"};
  const Obj spoon_{this, "spoon"};
  const Obj spoon1_{this, "spoon1"};
  const Obj spoon2_{this, "spoon2"};
  // From here to souce_ the objects come in threes, in the order pourSteps takes them: effect,
  // content, layer.
  const Obj bp_{this, "bp"};
  const Obj bf_{this, "bf"};
  const Obj beef_{this, "beef"};
  const Obj pp_{this, "pp"};
  const Obj pf_{this, "pf"};
  const Obj onion_{this, "onion"};
  const Obj gp_{this, "gp"};
  const Obj gf_{this, "gf"};
  const Obj garlic_{this, "garlic"};
  const Obj pp1_{this, "pp1"};
  const Obj sp_{this, "sp"};
  const Obj bPoder_{this, "b_poder"};
  const Obj sl_{this, "sl"};
  const Obj sp1_{this, "sp1"};
  const Obj salt_{this, "salt"};
  const Obj p1_{this, "p1"};
  const Obj sp2_{this, "sp2"};
  const Obj souce_{this, "souce"};
  const Obj poderBowl_{this, "poder_bowl"};
  const Obj saltBowl_{this, "salt_bowl"};
  const Obj souceBowl_{this, "souce_bowl"};
  const Obj milk_{this, "milk"};
  const Obj blInd_{this, "bl_ind"};
  const Obj spInd1_{this, "sp_ind1"};
  const Obj spInd_{this, "sp_ind"};
  const Obj win_{this, "win"};
  const Obj mp_{this, "mp"};
  const Obj milkS_{this, "milk_s"};
  const Obj milkLayer_{this, "milk_layer"};
  const Obj addThing_{this, "add_thing"};
  const Obj flourSound_{this, "flour_sound"};
  const Obj spInd2_{this, "sp_ind2"};
  const Obj mixingSpoon_{this, "Mixing_spoon"};
  const Obj mixBatter_{this, "mix_batter"};
  const Obj mixingLayer_{this, "Mixing_layer"};
  const Obj bul_{this, "bul"};
  const Group group5_{this, "5"};
  const Group group6_{this, "6"};
  const Group group7_{this, "7"};
  const Group group2_{this, "2"};
  // The drop zone shared by all eight rules.
  const Obj bowl_{this, "bowl"};
  // What the bowl holds before stirring; the batter takes their place.
  const ObjList layers_{
      this, {"beef", "milk_layer", "onion", "b_poder", "garlic", "salt", "souce", "egg"}};
  const Group group1_{this, "1"};
  const Group group3_{this, "3"};
  const Group group4_{this, "4"};
  const Group group111_{this, "111"};

  // Leaves the bowl tilted, so pourSteps must follow with the same bowl as its container to turn
  // it back.
  void tipSteps(const Obj& bowl);
  void spoonSteps(const Obj& spoon, float angle, Vec3 target);
  // The last four parameters have the same type, so swapping two of them still compiles but
  // animates the wrong objects.
  void pourSteps(RecipeDrag& d, const Obj& effect, const Obj& content, const Obj& layer,
                 const Obj& container);
  void sendOff(const Obj& obj, float delay, const Group& group);
  void stir(RecipeDrag& d);

  // The stored functions capture this, so they work only as long as the scene that built them
  // exists.
  DropRules rules_;
};

}  // namespace tc
