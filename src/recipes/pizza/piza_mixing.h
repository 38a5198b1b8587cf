#pragma once
#include <string_view>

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

  void bl_ind() { setVisible("bl_ind", true); }
  void sp_ind() { setVisible("sp_ind", true); }
  void sp_ind1() { setVisible("sp_ind1", true); }
  void sp_ind2() { setVisible("sp_ind2", true); }
  void blender_ind2();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  void pourFlour(RecipeDrag& d);
  void pourWater(RecipeDrag& d);
  void pourBaking(RecipeDrag& d);
  void pourYoghurt(RecipeDrag& d);
  void blend(RecipeDrag& d);

  DropRules rules_;
};

}  // namespace tc
