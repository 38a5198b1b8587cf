#pragma once
// Onion frying: light the stove, oil into the pan, the onion, salt and red powder over it,
// and once it has browned, the onion is lifted out in two portions with the frying spoon.
#include "behaviours/drag/drop_rules.h"
#include "recipes/kitchen_steps.h"

namespace tc {

class RecipeDrag;

class HOtdogBagkin_Scene3 : public StoveScene, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  HOtdogBagkin_Scene3();

  void start() override;

  // Called by the drop rules.
  void bar() { startRoutine("bb", bb()); }
  void onion_fry1() { startRoutine("beef1", beef1()); }
  void onion_fry2() { startRoutine("beef2", beef2()); }
  // Hints, called by the scene's animations.
  void in_bf() { scaleTo(indBf_, {1, 1, 0}, 0); }
  void in_bow() { scaleTo(oilInd_, {1, 1, 0}, 0); }
  void ind1() { setVisible(oilInd_, true); }
  void plate() { setVisible(plateInd_, true); }
  void hane2() { setVisible(finger_, true); }

  Routine showHand();
  Routine bb();
  Routine beef1();
  Routine beef2();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj oilLayer_{this, "oil_layer"};
  const Obj saltLayer_{this, "salt_layer"};
  const Obj redLayer_{this, "red_layer"};
  const Obj oilBowl_{this, "oil_bowl"};
  const Obj oil_{this, "oil"};
  const Obj bul_{this, "bul"};
  const Obj por_{this, "por"};
  const Obj saltBowl_{this, "salt_bowl"};
  const Obj salt_{this, "salt"};
  const Obj saltPar_{this, "salt_par"};
  const Obj addPowder_{this, "add_powder"};
  const Obj redBowl_{this, "red_bowl"};
  const Obj red_{this, "red"};
  const Obj redPar_{this, "red_par"};
  const Obj onion1_{this, "onion1"};
  const Obj onion2_{this, "onion2"};
  const Obj pan_{this, "pan"};
  const Obj plateInd_{this, "plate_ind"};
  const Obj win_{this, "win"};
  const Obj addThing_{this, "add_thing"};
  const Obj plate_{this, "plate"};
  const Obj pp_{this, "pp"};
  const Obj onion_{this, "onion"};
  const Obj onionPan_{this, "onion_pan"};
  const Obj oilInd_{this, "oil_ind"};
  const Obj oilPar_{this, "oil_par"};
  const Obj finger_{this, "finger"};
  const Obj fryinSpoon_{this, "fryin_spoon"};
  const Obj ind1_{this, "ind1"};
  const Obj btn_{this, "btn"};
  const Obj hand_{this, "hand"};
  const Obj nice_{this, "nice"};
  const Obj bar_{this, "bar"};
  const Obj fry_{this, "fry"};
  const Obj nicelydone_{this, "nicelydone"};
  const Obj done_{this, "done"};
  const Obj good_{this, "good"};
  const Obj g_{this, "g"};
  const Obj indBf_{this, "ind_bf"};
  const Group group4_{this, "4"};
  const Group group2_{this, "2"};
  const Group group5_{this, "5"};
  const Group group12_{this, "12"};
  const Group group7_{this, "7"};
  const Group group6_{this, "6"};
  const Group group111_{this, "111"};

  // The bowl B tips its content C out with effect E and sound S, and leaves.
  void pourOut(const Obj& bowl, const Obj& content, const Obj& effect, const Obj& sound);
  // A spice bowl is carried over the pan and tilted.
  void placeSpiceBowl(RecipeDrag& d, const Obj& bowl);
  // The layer L grows in the pan, then the reward.
  void growLayer(RecipeDrag& d, const Obj& layer, float duration, float delay);
  // Lifts a fried portion onto the spoon and carries it to the spoon's target.
  Routine portion(const Obj& onion, Vec3 spoonTarget, bool last);

  DropRules rules_;
};

}  // namespace tc
