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
  void in_bf() { scaleTo("ind_bf", {1, 1, 0}, 0); }
  void in_bow() { scaleTo("oil_ind", {1, 1, 0}, 0); }
  void ind1() { setVisible("oil_ind", true); }
  void plate() { setVisible("plate_ind", true); }
  void hane2() { setVisible("finger", true); }

  Routine showHand();
  Routine bb();
  Routine beef1();
  Routine beef2();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  // The bowl B tips its content C out with effect E and sound S, and leaves.
  void pourOut(const char* bowl, const char* content, const char* effect, const char* sound);
  // A spice bowl is carried over the pan and tilted.
  void placeSpiceBowl(RecipeDrag& d, const char* bowl);
  // The layer L grows in the pan, then the reward.
  void growLayer(RecipeDrag& d, const char* layer, float duration, float delay);
  // Lifts a fried portion onto the spoon and carries it to the spoon's target.
  Routine portion(const char* onion, Vec3 spoonTarget, bool last);

  DropRules rules_;
};

}  // namespace tc
