/*
 * Starts the frying and plating of three patties as separately named routines and holds the drop
 * rules for the scene's dragged items. The void starters wrap the Routine methods, which tie one
 * patty to the shared workers fry and toPlate, so behaviour common to the patties belongs in those
 * two. Drop actions are plain functions taking the drag, some of them built per patty by intoPan
 * and lift.
 */
#pragma once
#include <functional>
#include <string_view>

#include "behaviours/drag/drop_rules.h"
#include "recipes/kitchen_steps.h"

namespace tc {

// Patty frying: light the stove, pour the oil, fry each patty and lift it onto the plate.
class baking_Scene3 : public StoveScene, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  baking_Scene3();

  void start() override;
  // A duration of 0 sets the scale at once, so the object appears without growing into view.
  void in_bow() { scaleTo(oilInd_, {1, 1, 0}, 0); }
  void in_bf() { scaleTo(indBf_, {1, 1, 0}, 0); }
  // Each starter pairs a routine name with its own coroutine: beef_fry2 starts "beef2", which runs
  // fry on the second patty.
  void beef_fry() { startRoutine("beef1", beef1()); }
  void beef_fry2() { startRoutine("beef2", beef2()); }
  void beef_fry3() { startRoutine("beef3", beef3()); }
  void movebeef1() { startRoutine("move", move()); }
  void movebeef2() { startRoutine("move2", move2()); }
  void movebeef3() { startRoutine("move3", move3()); }

  Routine beef1() { return fry(b1_); }
  Routine beef2() { return fry(b2_); }
  Routine beef3() { return fry(b3_); }
  // Indexes are zero-based although the method names are not: move2 passes 1, the position of "b2"
  // in patties_.
  Routine move() { return toPlate(0); }
  Routine move2() { return toPlate(1); }
  Routine move3() { return toPlate(2); }

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj b1_{this, "b1"};
  const Obj b11_{this, "b11"};
  const Obj b2_{this, "b2"};
  const Obj b12_{this, "b12"};
  const Obj b3_{this, "b3"};
  const Obj b13_{this, "b13"};
  const Obj pan_{this, "pan"};
  const Obj oilInd_{this, "oil_ind"};
  const Obj oilBowl_{this, "oil_bowl"};
  const Obj oilLayer_{this, "oil_layer"};
  const Obj oilPar_{this, "oil_par"};
  const Obj bul_{this, "bul"};
  const Obj por_{this, "por"};
  const Obj nice_{this, "nice"};
  const Obj oil_{this, "oil"};
  const Obj indBf_{this, "ind_bf"};
  const Obj amezing_{this, "amezing"};
  const Obj fry_{this, "fry"};
  const Obj ind1_{this, "ind1"};
  const Obj fryinSpoon_{this, "fryin_spoon"};
  const Obj hand_{this, "hand"};
  const Obj good_{this, "good"};
  const Obj done_{this, "done"};
  const Obj nicelydone_{this, "nicelydone"};
  const Obj plate_{this, "plate"};
  const Obj stove_{this, "stove"};
  const Obj gasBurning_{this, "gas_burning"};
  const Obj plate2_{this, "plate2"};
  // The patties in frying order.
  const ObjList patties_{this, {"b1", "b2", "b3"}};
  const Group group2_{this, "2"};
  const Group group3_{this, "3"};
  const Group group12_{this, "12"};
  const Group group111_{this, "111"};

  void pourOil(RecipeDrag& d);
  std::function<void(RecipeDrag&)> intoPan(const Obj& patty, const Obj& frying,
                                           void (baking_Scene3::*fry)());
  // The starter comes in as a pointer to a member without arguments, so one factory can serve
  // every patty. Inside the body the parameter hides the method toPlate.
  std::function<void(RecipeDrag&)> lift(const Obj& patty, void (baking_Scene3::*toPlate)());
  Routine fry(const Obj& patty);
  Routine toPlate(int patty);

  DropRules rules_;
};

}  // namespace tc
