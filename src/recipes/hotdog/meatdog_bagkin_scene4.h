#pragma once
// Sausage frying: three sausages onto the hot plate one after the other; each browns and
// moves onto the serving plate, which then slides to the middle.
#include "behaviours/drag/drop_rules.h"
#include "frame/scene_exits.h"

namespace tc {

class MeatdogBagkin_Scene4 : public CookingController, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  MeatdogBagkin_Scene4();

  // Called by the drop rules.
  void meat1() { startRoutine("Meat_fry", Meat_fry()); }
  void meat2() { startRoutine("Meat_fry1", Meat_fry1()); }
  void meat3() { startRoutine("Meat_fry3", Meat_fry3()); }
  // Hints, called by the scene's animations.
  void ind1() { setVisible("finger", true); }
  void hane2() { setVisible("finger", true); }
  void plate() { setVisible("plate_ind", true); }

  Routine Meat_fry() { return fry("m1", "m2", "i1"); }
  Routine Meat_fry1() { return fry("m2", "m3", "i2"); }
  Routine Meat_fry3();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  // Fries `sausage`, lets `next` be picked up, and serves it at `marker`.
  Routine fry(const char* sausage, const char* next, const char* marker);
  // The fried sausage goes to its place on the serving plate.
  void serve(const char* sausage, const char* marker);

  DropRules rules_;
};

}  // namespace tc
