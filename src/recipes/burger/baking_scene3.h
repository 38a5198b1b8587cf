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
  void in_bow() { scaleTo("oil_ind", {1, 1, 0}, 0); }
  void in_bf() { scaleTo("ind_bf", {1, 1, 0}, 0); }
  void beef_fry() { startRoutine("beef1", beef1()); }
  void beef_fry2() { startRoutine("beef2", beef2()); }
  void beef_fry3() { startRoutine("beef3", beef3()); }
  void movebeef1() { startRoutine("move", move()); }
  void movebeef2() { startRoutine("move2", move2()); }
  void movebeef3() { startRoutine("move3", move3()); }

  Routine beef1() { return fry("b1"); }
  Routine beef2() { return fry("b2"); }
  Routine beef3() { return fry("b3"); }
  Routine move() { return toPlate(0); }
  Routine move2() { return toPlate(1); }
  Routine move3() { return toPlate(2); }

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  void pourOil(RecipeDrag& d);
  std::function<void(RecipeDrag&)> intoPan(const char* patty, const char* frying,
                                           void (baking_Scene3::*fry)());
  std::function<void(RecipeDrag&)> lift(const char* patty, void (baking_Scene3::*toPlate)());
  Routine fry(const char* patty);
  Routine toPlate(int patty);

  DropRules rules_;
};

}  // namespace tc
